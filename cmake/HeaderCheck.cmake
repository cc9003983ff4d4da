# The target header_check compiles each public header alone, as the first thing that a user includes.

file(GLOB_RECURSE RUV_PUBLIC_HEADERS RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/ruv/*.h)
list(FILTER RUV_PUBLIC_HEADERS EXCLUDE REGEX "/(detail|linux)/")

add_library(header_check OBJECT EXCLUDE_FROM_ALL)
target_link_libraries(header_check PRIVATE ruv::http)
target_compile_options(header_check PRIVATE -O0)
foreach(header IN LISTS RUV_PUBLIC_HEADERS)
    set(source ${PROJECT_BINARY_DIR}/header_check/${header}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    target_sources(header_check PRIVATE ${source})
endforeach()
