# Install rules: public headers, the shared library, a pkg-config file and a
# CMake package configuration (find_package(brelmox) -> brelmox::brelmox).
include(CMakePackageConfigHelpers)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/brelmox
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")

install(TARGETS brelmox EXPORT brelmoxTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT brelmoxTargets NAMESPACE brelmox::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/brelmox)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/brelmoxConfig.cmake.in
    ${PROJECT_BINARY_DIR}/brelmoxConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/brelmox)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/brelmoxConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/brelmoxConfig.cmake
              ${PROJECT_BINARY_DIR}/brelmoxConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/brelmox)

# The pkg-config file finds its prefix from its own place, so an install moved
# with --prefix at install time still resolves.
file(RELATIVE_PATH BRELMOX_PC_TO_PREFIX
     "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(${PROJECT_SOURCE_DIR}/cmake/brelmox.pc.in
               ${PROJECT_BINARY_DIR}/brelmox.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/brelmox.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
