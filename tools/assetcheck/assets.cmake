# The asset check runs after every generator: included by assets/CMakeLists.txt once the list of
# generator targets (gs_asset_targets) is known, before gs_assets is made from that list.
if(NOT TARGET assetcheck)
  return()
endif()
# Generated files change only when a generator or its authored input changes, so those decide
# when the check runs again.
file(GLOB_RECURSE GS_CHECK_INPUTS CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/*.tsv ${PROJECT_SOURCE_DIR}/assets/*.json ${PROJECT_SOURCE_DIR}/assets/*.txt)
set(GS_CHECK_TOOLS assetcheck)
foreach(tool artgen sfxgen sheetbake)
  if(TARGET ${tool})
    list(APPEND GS_CHECK_TOOLS ${tool})
  endif()
endforeach()
# The stamp stays out of the asset folder, which ships as it is.
set(GS_CHECK_STAMP ${CMAKE_BINARY_DIR}/stamps/assetcheck.stamp)
add_custom_command(OUTPUT ${GS_CHECK_STAMP}
  COMMAND assetcheck ${GS_ASSETS_OUT} ${PROJECT_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/stamps
  COMMAND ${CMAKE_COMMAND} -E touch ${GS_CHECK_STAMP}
  DEPENDS ${GS_CHECK_TOOLS} ${GS_CHECK_INPUTS}
  COMMENT "Checking that every named picture and sound exists"
  VERBATIM)
add_custom_target(gs_assets_check ALL DEPENDS ${GS_CHECK_STAMP})
foreach(t gs_assets_authored ${gs_asset_targets})
  if(TARGET ${t})
    add_dependencies(gs_assets_check ${t})
  endif()
endforeach()
# gs_assets is made after this file from the list, so joining the list makes it wait for the check.
list(APPEND gs_asset_targets gs_assets_check)
