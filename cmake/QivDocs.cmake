# The `docs` target: the API reference as HTML in <build>/docs/html, made by
# Doxygen from the public headers' comments and the guides in docs/. Any
# Doxygen warning (an undocumented public name, a broken reference) fails it.
find_program(QIV_DOXYGEN doxygen)
if(NOT QIV_DOXYGEN)
  message(STATUS "doxygen not found: no docs target (Debian package doxygen)")
  return()
endif()

set(QIV_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
set(QIV_DOCS_WARN_AS_ERROR FAIL_ON_WARNINGS)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${QIV_DOCS_OUTPUT}/Doxyfile @ONLY)
file(GLOB_RECURSE QIV_DOC_INPUTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/qiv/*.h
     ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/examples/*.cpp)
add_custom_command(
  OUTPUT ${QIV_DOCS_OUTPUT}/html/index.html
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QIV_DOCS_OUTPUT}/html
  COMMAND ${QIV_DOXYGEN} ${QIV_DOCS_OUTPUT}/Doxyfile
  DEPENDS ${QIV_DOC_INPUTS} ${QIV_DOCS_OUTPUT}/Doxyfile ${PROJECT_SOURCE_DIR}/docs/doxygen_filter.awk
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "API reference with Doxygen (warnings fail the build)"
  VERBATIM)
add_custom_target(docs DEPENDS ${QIV_DOCS_OUTPUT}/html/index.html)

if(QIV_BUILD_TESTS)
  add_test(NAME docs COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target docs)
  set_tests_properties(docs PROPERTIES TIMEOUT 300)
endif()
