# Small helpers so that each folder owns its own list of sources (globbed) and dependencies.

# gs_module(<target> DIR <dir> [DEPS <targets...>])
# A static library of every .cpp in DIR; an interface library while DIR has none yet.
function(gs_module target)
  cmake_parse_arguments(GS "" "DIR" "DEPS" ${ARGN})
  if(NOT GS_DIR)
    set(GS_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${GS_DIR}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${GS_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${GS_DEPS})
  endif()
endfunction()

# gs_test(<name> DIR <dir> DEPS <targets...>)
# One GoogleTest program of every .cpp in DIR, registered with ctest test by test.
function(gs_test name)
  cmake_parse_arguments(GS "" "DIR" "DEPS" ${ARGN})
  if(NOT GS_DIR)
    set(GS_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${GS_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${GS_DEPS} gs_testsupport GTest::gtest_main)
  if(TARGET gs_assets)
    add_dependencies(test_${name} gs_assets)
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
