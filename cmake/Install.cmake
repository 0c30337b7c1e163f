# Install rules: public headers, the shared library, a pkg-config file and a
# CMake package configuration (find_package(brelmox) -> brelmox::brelmox).
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/Exports.cmake)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/brelmox
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h")

install(TARGETS brelmox EXPORT brelmoxTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
# with --prefix at install time still resolves. An absolute library or include
# directory is written as it stands.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(BRELMOX_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
    set(BRELMOX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH BRELMOX_PC_TO_PREFIX
         "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
    set(BRELMOX_PC_PREFIX "\${pcfiledir}/${BRELMOX_PC_TO_PREFIX}")
    set(BRELMOX_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    set(BRELMOX_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
else()
    set(BRELMOX_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/brelmox.pc.in
               ${PROJECT_BINARY_DIR}/brelmox.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/brelmox.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
