# Installs the header, the library with its soname links, a pkg-config file and a CMake package.
# Nothing installed names the prefix: the pkg-config file finds it from its own folder and the
# CMake package from its own location, so an installed tree can be moved as a whole.
include(CMakePackageConfigHelpers)

set(PIVRA_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/pivra)
set(PIVRA_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS pivra EXPORT pivraTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/pivra/PDFProcessor.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/pivra)

install(EXPORT pivraTargets NAMESPACE pivra:: DESTINATION ${PIVRA_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/pivraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/pivraConfig.cmake INSTALL_DESTINATION ${PIVRA_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/pivraConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/pivraConfig.cmake ${PROJECT_BINARY_DIR}/pivraConfigVersion.cmake
  DESTINATION ${PIVRA_INSTALL_CMAKEDIR})

# The way from the pkg-config folder back up to the prefix, e.g. "../.." for lib/pkgconfig.
file(RELATIVE_PATH PIVRA_PKGCONFIG_TO_PREFIX /prefix/${PIVRA_INSTALL_PKGCONFIGDIR} /prefix)
string(REGEX REPLACE "/$" "" PIVRA_PKGCONFIG_TO_PREFIX "${PIVRA_PKGCONFIG_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/pivra.pc.in ${PROJECT_BINARY_DIR}/pivra.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/pivra.pc DESTINATION ${PIVRA_INSTALL_PKGCONFIGDIR})
