# cmake --install gives the versioned library, its headers, its shared data, the notices of the data that it carries
# from others, a CMake package and a pkg-config file.
# Everything lies relative to the prefix, so an installed tree may be moved as a whole.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(RUV_PACKAGE ruv-misc)
set(RUV_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${RUV_PACKAGE})

install(TARGETS ruvmisc ruvmisc_http EXPORT ruv-misc-targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
)
install(DIRECTORY ruv DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(DIRECTORY share/ DESTINATION ${CMAKE_INSTALL_DATADIR})
install(DIRECTORY licences DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(EXPORT ruv-misc-targets NAMESPACE ruv:: DESTINATION ${RUV_PACKAGE_DIR})
configure_package_config_file(cmake/ruv-misc-config.cmake.in ${PROJECT_BINARY_DIR}/ruv-misc-config.cmake
    INSTALL_DESTINATION ${RUV_PACKAGE_DIR}
)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ruv-misc-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ruv-misc-config.cmake ${PROJECT_BINARY_DIR}/ruv-misc-config-version.cmake
    DESTINATION ${RUV_PACKAGE_DIR}
)

# The prefix is found from the file's own place, whatever the depth of the library folder.
file(RELATIVE_PATH RUV_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
# ruv-misc-http is ruv-misc with the flags of the HTTP library, for code that includes HTTPLibServer.h.
foreach(pc ruv-misc ruv-misc-http)
    configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
