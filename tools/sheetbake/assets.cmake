# Bakes every authored sheet (assets/sheets/<Sheet>.tsv) into ${GS_ASSETS_OUT}/db/<Sheet>.
file(GLOB GS_SHEET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sheets/*.tsv)
set(GS_SHEETS_OUT)
foreach(tsv ${GS_SHEET_SOURCES})
  get_filename_component(sheet ${tsv} NAME_WE)
  set(out ${GS_ASSETS_OUT}/db/${sheet})
  add_custom_command(OUTPUT ${out}
    COMMAND sheetbake --name ${sheet} ${tsv} ${out}
    DEPENDS ${tsv} sheetbake
    COMMENT "Baking sheet ${sheet}"
    VERBATIM)
  list(APPEND GS_SHEETS_OUT ${out})
endforeach()
add_custom_target(gs_assets_sheets ALL DEPENDS ${GS_SHEETS_OUT})
set_property(GLOBAL APPEND PROPERTY GS_ASSET_TARGETS gs_assets_sheets)
