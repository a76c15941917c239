# Helpers that turn each folder under qiv/ into a unit: an object library of its
# sources and, when tests are on, one test program of its *_test.cpp files.

set(QIV_UNITS "" CACHE INTERNAL "")

set(QIV_WARNINGS -Wall -Wextra)
# g++ 12 reports impossible overlaps (-Wrestrict) inside libstdc++ for plain
# string concatenation at -O3 (a known false positive of that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND QIV_WARNINGS -Wno-restrict)
endif()

# qiv_unit(<name> [DEPS <unit>...]): the unit's sources are every .cpp in
# qiv/<name>/ except the tests; DEPS are the units whose routines it calls.
function(qiv_unit name)
  cmake_parse_arguments(U "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qiv/${name}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  add_library(qiv_unit_${name} OBJECT ${srcs})
  target_include_directories(qiv_unit_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(qiv_unit_${name} PRIVATE ${QIV_WARNINGS})
  target_compile_features(qiv_unit_${name} PUBLIC cxx_std_20)
  target_compile_definitions(qiv_unit_${name} PRIVATE QIV_VERSION="${PROJECT_VERSION}")
  qiv_platform_libraries(libs)
  target_link_libraries(qiv_unit_${name} PRIVATE ${libs})
  set_property(GLOBAL PROPERTY QIV_DEPS_${name} ${U_DEPS})
  set(QIV_UNITS ${QIV_UNITS} ${name} CACHE INTERNAL "")
endfunction()

# System libraries that the platform layer calls: threads, the loader, and
# for the drawing surface FreeType and fontconfig (text), libpng (PNG files)
# and cairo (PDF pages). The graphics libraries come through pkg-config as
# one global imported target, so that every directory (and a project that
# adds this one as a subdirectory) links the same thing.
function(qiv_platform_libraries out)
  if(NOT TARGET PkgConfig::QivGraphics)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(QivGraphics REQUIRED IMPORTED_TARGET GLOBAL freetype2 fontconfig libpng cairo)
  endif()
  set(${out} Threads::Threads ${CMAKE_DL_LIBS} PkgConfig::QivGraphics PARENT_SCOPE)
endfunction()

# qiv_unit_tests(<name>): one program per unit, linked from the unit's objects
# and those of its dependencies, so that a unit's tests build on their own.
function(qiv_unit_tests name)
  file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qiv/${name}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  get_property(deps GLOBAL PROPERTY QIV_DEPS_${name})
  set(exe qiv_${name}_test)
  add_executable(${exe} ${tests} $<TARGET_OBJECTS:qiv_unit_${name}>)
  foreach(dep IN LISTS deps)
    target_sources(${exe} PRIVATE $<TARGET_OBJECTS:qiv_unit_${dep}>)
  endforeach()
  qiv_platform_libraries(libs)
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${exe} PRIVATE ${QIV_WARNINGS})
  target_link_libraries(${exe} PRIVATE GTest::gmock GTest::gtest_main ${libs})
  target_compile_definitions(${exe} PRIVATE QIV_PACKAGE_FILE="$<TARGET_FILE:qivbasepack>"
                                            QIV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${exe})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(name STREQUAL "qivbasepack")
    add_dependencies(${exe} qivbasepack)
  endif()
endfunction()

# qiv_add_unit_objects(<target>): every unit's objects go into the target (the
# static archive, the shared library and the loadable package alike).
function(qiv_add_unit_objects target)
  foreach(unit IN LISTS QIV_UNITS)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:qiv_unit_${unit}>)
  endforeach()
endfunction()

# qiv_public_interface(<target>): what a consumer of a library target gets: the
# headers (from the checkout or the installed include folder) and C++20.
function(qiv_public_interface target)
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()
