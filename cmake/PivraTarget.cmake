# Common settings for every target of the project.
function(pivra_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                           -Wnon-virtual-dtor -Wold-style-cast)
  # GCC 12 reports overlapping copies inside std::string at -O3, and uninitialised members of engaged
  # std::optional values when optimising, that cannot happen: known false positives.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
  endif()
  # The lifetime checks that each compiler has: a pointer or view left to an object that is gone.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(${target} PRIVATE -Wdangling-pointer=2 -Wreturn-local-addr)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Wdangling -Wdangling-gsl -Wreturn-stack-address -Wreturn-std-move)
  endif()
  if(PIVRA_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# One folder of src/ is one static library; the shared library links them all.
function(pivra_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(pivra_${name} STATIC ${LAYER_SOURCES})
  target_include_directories(pivra_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include
                                                  ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(pivra_${name} PUBLIC ${LAYER_DEPENDS} PRIVATE ${LAYER_PRIVATE_DEPENDS})
  pivra_settings(pivra_${name})
  set_property(GLOBAL APPEND PROPERTY PIVRA_LAYERS pivra_${name})
endfunction()

# The library's real file and its companion folders ("Resource/", "Security/", the printer
# component) keep the same places in the build tree as after installing: the library in lib/, the
# companions in lib/pivra/, where the library finds them from its own path.
set(PIVRA_LIBRARY_OUTPUT_DIR ${PROJECT_BINARY_DIR}/lib)
set(PIVRA_COMPANION_OUTPUT_DIR ${PIVRA_LIBRARY_OUTPUT_DIR}/pivra)
set(PIVRA_INSTALL_COMPANIONDIR ${CMAKE_INSTALL_LIBDIR}/pivra)
