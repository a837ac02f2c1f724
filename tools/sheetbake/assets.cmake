# Bakes every authored sheet (assets/sheets/<Sheet>.tsv) into ${GS_ASSETS_OUT}/db/<Sheet>. The sheets
# are checked as a set (ids point from one into another), so one command bakes them all; any fault
# fails the build and writes nothing.
file(GLOB GS_SHEET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/sheets/*.tsv)
set(GS_SHEETS_OUT)
foreach(tsv ${GS_SHEET_SOURCES})
  get_filename_component(sheet ${tsv} NAME_WE)
  list(APPEND GS_SHEETS_OUT ${GS_ASSETS_OUT}/db/${sheet})
endforeach()
add_custom_command(OUTPUT ${GS_SHEETS_OUT}
  COMMAND sheetbake --out-dir ${GS_ASSETS_OUT}/db ${GS_SHEET_SOURCES}
  DEPENDS ${GS_SHEET_SOURCES} sheetbake
  COMMENT "Checking and baking the sheets"
  VERBATIM)
add_custom_target(gs_assets_sheets ALL DEPENDS ${GS_SHEETS_OUT})
set_property(GLOBAL APPEND PROPERTY GS_ASSET_TARGETS gs_assets_sheets)
