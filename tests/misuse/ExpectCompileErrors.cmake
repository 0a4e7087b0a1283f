# Builds each misuse case of WholeProcessorMisuse.cpp on its own and fails unless case 0
# compiles and every other case fails with its own diagnostic.
#   cmake -DBUILD_DIR=<build tree> -P ExpectCompileErrors.cmake
include("${CMAKE_CURRENT_LIST_DIR}/cases.cmake")

function(build_case index out_result out_log)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "qor_misuse_${index}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(${out_result} "${result}" PARENT_SCOPE)
    set(${out_log} "${log}" PARENT_SCOPE)
endfunction()

build_case(0 result log)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Building a processor through WholeProcessor failed:\n${log}")
endif()

set(failures "")
set(index 0)
foreach(entry IN LISTS QOR_MISUSE_CASES)
    math(EXPR index "${index} + 1")
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 expected)
    build_case(${index} result log)
    if(result EQUAL 0)
        string(APPEND failures "case ${index} (${name}) compiled\n")
    elseif(NOT log MATCHES "${expected}")
        string(APPEND failures "case ${index} (${name}) failed without `${expected}`:\n${log}\n")
    else()
        message(STATUS "case ${index} (${name}): does not compile, as it should not")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
