# Install rules and the exported package, so that an application can find_package(KRShared).
include(CMakePackageConfigHelpers)

install(TARGETS KRShared EXPORT KRSharedTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES KRShared.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/KRShared)
install(DIRECTORY platform companions krshared DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/KRShared
  FILES_MATCHING PATTERN "*.h")
install(EXPORT KRSharedTargets NAMESPACE KRShared::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KRShared)

configure_package_config_file(cmake/KRSharedConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KRSharedConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KRShared)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KRSharedConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KRSharedConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/KRSharedConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KRShared)
