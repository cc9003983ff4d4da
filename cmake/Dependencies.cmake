find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# ruv_link_package(<PRIVATE|PUBLIC> <pkg-config name>) links a system library into ours.
function(ruv_link_package scope package)
    pkg_check_modules(${package} REQUIRED IMPORTED_TARGET GLOBAL ${package})
    target_link_libraries(ruvmisc ${scope} PkgConfig::${package})
endfunction()
