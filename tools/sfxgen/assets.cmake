# Sound clips under ${GS_ASSETS_OUT}/Audio/, made by sfxgen; rerun whenever the tool is rebuilt.
if(TARGET sfxgen)
  # The stamp stays out of the asset folder, which ships as it is.
  set(GS_SOUND_STAMP ${CMAKE_BINARY_DIR}/stamps/sfxgen.stamp)
  add_custom_command(OUTPUT ${GS_SOUND_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/stamps
    COMMAND sfxgen ${GS_ASSETS_OUT}
    COMMAND ${CMAKE_COMMAND} -E touch ${GS_SOUND_STAMP}
    DEPENDS sfxgen
    COMMENT "Synthesising sound clips"
    VERBATIM)
  add_custom_target(gs_assets_sound ALL DEPENDS ${GS_SOUND_STAMP})
  set_property(GLOBAL APPEND PROPERTY GS_ASSET_TARGETS gs_assets_sound)
endif()
