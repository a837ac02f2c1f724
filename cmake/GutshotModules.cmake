# Small helpers so that each folder owns its own list of sources (globbed) and dependencies.
#
# Every folder of engine/ and game/ is declared once, with the targets it may use. The
# declarations are written to ${CMAKE_BINARY_DIR}/modules.tsv by gs_finish_modules(), where the
# include check (tools/includecheck) reads them: a folder includes only what its target declares.

# gs_declare_folder(<target> DIR <dir> [DEPS <targets...>])
# Records what the files of DIR may include, without making a target (gs_module does both).
function(gs_declare_folder target)
  cmake_parse_arguments(GS "" "DIR" "DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY GS_MODULES ${target})
  set_property(GLOBAL PROPERTY GS_MODULE_DIR_${target} "${GS_DIR}")
  set_property(GLOBAL PROPERTY GS_MODULE_DEPS_${target} "${GS_DEPS}")
endfunction()

# The project's own libraries may not exist (a folder without sources has none): they are linked
# only if they do. gs_finish_modules() tells a misspelt name from a folder that is still empty.
function(_gs_link_list out)
  set(list)
  foreach(dep ${ARGN})
    if(dep MATCHES "^gs_")
      list(APPEND list "$<TARGET_NAME_IF_EXISTS:${dep}>")
    else()
      list(APPEND list ${dep})
    endif()
  endforeach()
  set(${out} ${list} PARENT_SCOPE)
endfunction()

# gs_module(<target> [DIR <dir>] [DEPS <targets...>])
# A static library of every .cpp in DIR; an interface library while DIR holds headers only; no
# target at all while DIR holds neither, so a folder gets its library with its first file.
function(gs_module target)
  cmake_parse_arguments(GS "" "DIR" "DEPS" ${ARGN})
  if(NOT GS_DIR)
    set(GS_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  gs_declare_folder(${target} DIR ${GS_DIR} DEPS ${GS_DEPS})
  file(GLOB srcs CONFIGURE_DEPENDS ${GS_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${GS_DIR}/*.h)
  _gs_link_list(deps ${GS_DEPS})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${deps})
    _gs_sanitizer_optimise_folder(${target} ${GS_DIR})
  elseif(headers)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${deps})
  endif()
endfunction()

# gs_module_group(<target> UNDER <dir>)
# One interface library over every module declared so far whose folder lies in DIR.
function(gs_module_group target)
  cmake_parse_arguments(GS "" "UNDER" "" ${ARGN})
  get_property(modules GLOBAL PROPERTY GS_MODULES)
  set(members)
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY GS_MODULE_DIR_${m})
    cmake_path(IS_PREFIX GS_UNDER "${dir}" NORMALIZE inside)
    if(inside)
      list(APPEND members ${m})
    endif()
  endforeach()
  gs_declare_folder(${target} DEPS ${members})
  _gs_link_list(deps ${members})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${deps})
endfunction()

# Called once at the end of the top CMakeLists.txt: fails on a dependency that names no declared
# folder (a typo would otherwise vanish as "not built yet") and writes the include check's table:
#   <target> TAB <folder relative to the source tree, or -> TAB <built|empty> TAB <deps;...>
function(gs_finish_modules)
  get_property(modules GLOBAL PROPERTY GS_MODULES)
  set(table "")
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY GS_MODULE_DIR_${m})
    get_property(deps GLOBAL PROPERTY GS_MODULE_DEPS_${m})
    foreach(dep ${deps})
      if(dep MATCHES "^gs_" AND NOT TARGET ${dep} AND NOT dep IN_LIST modules)
        message(FATAL_ERROR "${m} depends on ${dep}, which is neither a target nor a declared folder")
      endif()
    endforeach()
    if(dir)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    else()
      set(rel "-")
    endif()
    if(TARGET ${m})
      set(state built)
    else()
      set(state empty)
    endif()
    string(APPEND table "${m}\t${rel}\t${state}\t${deps}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/modules.tsv CONTENT "${table}" @ONLY)
endfunction()

# gs_test(<name> DIR <dir> DEPS <targets...> [EXCLUDE <file names...>])
# One GoogleTest program of every .cpp in DIR (but the excluded ones), registered with ctest test
# by test. The programs do not wait for the generated assets: those are part of `all` and built
# beside them, and only running the tests reads them.
function(gs_test name)
  cmake_parse_arguments(GS "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  if(NOT GS_DIR)
    set(GS_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${GS_DIR}/*.cpp)
  foreach(skip ${GS_EXCLUDE})
    list(REMOVE_ITEM srcs ${GS_DIR}/${skip})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${GS_DEPS} gs_testsupport GTest::gtest_main)
  _gs_link_optimised_first(test_${name} ${GS_DEPS})
  # GoogleTest is in every test file and costs more to read than most tests do to compile. A unity
  # batch reads it once anyway: the header is worth precompiling only for a program of several
  # batches (making it costs about as much as reading it twice).
  list(LENGTH srcs count)
  if(NOT GUTSHOT_UNITY OR GUTSHOT_UNITY_BATCH EQUAL 0 OR count GREATER GUTSHOT_UNITY_BATCH)
    target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h>)
  endif()
  set(env
    "GUTSHOT_ASSETS=${GS_ASSETS_OUT}"
    "GUTSHOT_TEST_OUT=${GS_TEST_OUT}"
    "GUTSHOT_SOURCE=${PROJECT_SOURCE_DIR}"
    "GUTSHOT_BUILD=${CMAKE_BINARY_DIR}"
    "SDL_VIDEODRIVER=dummy"
    "SDL_AUDIODRIVER=dummy"
    "ALSOFT_DRIVERS=null"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  # Discovered tests would keep only the first variable of an ENVIRONMENT list; a launcher that
  # sets them all also covers the listing run.
  set_property(TARGET test_${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${env})
  gtest_discover_tests(test_${name}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 300)
endfunction()

# gs_bench(<name> SOURCES <files...> DEPS <targets...>)
function(gs_bench name)
  cmake_parse_arguments(GS "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${GS_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${GS_DEPS} benchmark::benchmark)
endfunction()

# gs_sanitizer_optimise(<target>)
# The sanitizer build compiles without optimisation, which keeps it quick to build; but the engine's
# loops that every test runs (the scene's update passes, building objects from templates, decoding
# pictures and sounds, parsing JSON) then cost more than the rest of the tests together. The
# libraries named in GUTSHOT_SANITIZE_OPTIMISED (and a few that ask for it themselves) are optimised
# in that build. Whole libraries, not single files: the out-of-line copies of templates
# (std::vector's fill, say) that the linker keeps are any one library file's, so all of them must be
# the optimised ones; gs_test links these libraries ahead of the test's own unoptimised files for
# the same reason.
function(gs_sanitizer_optimise target)
  if(NOT GUTSHOT_SANITIZE OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  get_property(done GLOBAL PROPERTY GS_SANITIZER_OPTIMISED)
  if(type STREQUAL "STATIC_LIBRARY" AND NOT target IN_LIST done)
    target_compile_options(${target} PRIVATE -O1)
    set_property(GLOBAL APPEND PROPERTY GS_SANITIZER_OPTIMISED ${target})
  endif()
endfunction()

# The libraries of these folders (relative to the source tree) are optimised in the sanitizer build:
# the engine's and the game's (on two cores the game's add ~45 s to the build and save ~55 s of tests).
set(GUTSHOT_SANITIZE_OPTIMISED "engine;game" CACHE STRING
  "Folders whose libraries the sanitizer build optimises (-O1)")

# gs_sanitizer_optimise for a module when its folder lies in GUTSHOT_SANITIZE_OPTIMISED.
function(_gs_sanitizer_optimise_folder target dir)
  foreach(folder ${GUTSHOT_SANITIZE_OPTIMISED})
    set(prefix "${PROJECT_SOURCE_DIR}/${folder}")
    cmake_path(IS_PREFIX prefix "${dir}" NORMALIZE inside)
    if(inside)
      gs_sanitizer_optimise(${target})
    endif()
  endforeach()
endfunction()

# The optimised libraries a test program links go ahead of its own (unoptimised) files, each file of
# them, so the linker keeps their copies of the shared templates. A program that links no game
# library (DEPS without gs_game) takes only the engine's.
function(_gs_link_optimised_first target)
  if(NOT GUTSHOT_SANITIZE)
    return()
  endif()
  get_property(optimised GLOBAL PROPERTY GS_SANITIZER_OPTIMISED)
  set(files)
  foreach(lib ${optimised})
    if(lib MATCHES "^gs_game_" AND NOT "gs_game" IN_LIST ARGN)
      continue()
    endif()
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  if(files)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  endif()
endfunction()
