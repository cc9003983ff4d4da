# Run at every build, with SOURCE_DIR, BUILD_NUMBER, TEMPLATE and OUTPUT. The output is touched only when it changes.

# Without a ".git" of our own, git would name the commit of whatever project holds this copy.
if(EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND git rev-parse --verify --quiet HEAD
        WORKING_DIRECTORY "${SOURCE_DIR}"
        OUTPUT_VARIABLE REVISION
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
    )
endif()
if(NOT REVISION)
    string(REPEAT 0 40 REVISION)
endif()

configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
