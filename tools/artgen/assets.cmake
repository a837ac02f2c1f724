# Pictures: artgen draws every picture of the game into the asset folder at build time.
if(NOT TARGET artgen)
  return()
endif()
file(GLOB GS_ART_RIGS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/rigs/*.json)
set(GS_ART_STAMP ${PROJECT_BINARY_DIR}/tools/artgen/art.stamp)
add_custom_command(OUTPUT ${GS_ART_STAMP}
  COMMAND artgen ${GS_ASSETS_OUT} --rigs ${PROJECT_SOURCE_DIR}/assets/rigs
  COMMAND ${CMAKE_COMMAND} -E touch ${GS_ART_STAMP}
  DEPENDS artgen ${GS_ART_RIGS}
  COMMENT "Drawing the game's pictures"
  VERBATIM)
add_custom_target(gs_assets_art ALL DEPENDS ${GS_ART_STAMP})
set_property(GLOBAL APPEND PROPERTY GS_ASSET_TARGETS gs_assets_art)
