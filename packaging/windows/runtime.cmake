# Where the Windows program's DLLs are on this machine: Qt's own, and the
# compiler's runtime, which mingw-w64 keeps in two places. The packages take
# them from here, and the tests run under Wine with them.
get_target_property(_quiz_qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(QUIZ_WINDOWS_QT_BIN_DIR ${_quiz_qt_core} DIRECTORY)
get_target_property(_quiz_minimal_plugin Qt6::QMinimalIntegrationPlugin IMPORTED_LOCATION_RELEASE)
get_filename_component(QUIZ_WINDOWS_QT_PLUGIN_DIR ${_quiz_minimal_plugin} DIRECTORY)
get_filename_component(QUIZ_WINDOWS_QT_PLUGIN_DIR ${QUIZ_WINDOWS_QT_PLUGIN_DIR} DIRECTORY)

set(QUIZ_WINDOWS_DLL_DIRS ${QUIZ_WINDOWS_QT_BIN_DIR})
set(QUIZ_WINDOWS_RUNTIME_DLLS)
foreach(_quiz_runtime_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_quiz_runtime_dll}
                    OUTPUT_VARIABLE _quiz_runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE ${_quiz_runtime_path})
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${_quiz_runtime_dll} is")
    endif()
    get_filename_component(_quiz_runtime_path ${_quiz_runtime_path} REALPATH)
    list(APPEND QUIZ_WINDOWS_RUNTIME_DLLS ${_quiz_runtime_path})
    get_filename_component(_quiz_runtime_dir ${_quiz_runtime_path} DIRECTORY)
    list(APPEND QUIZ_WINDOWS_DLL_DIRS ${_quiz_runtime_dir})
endforeach()
list(REMOVE_DUPLICATES QUIZ_WINDOWS_DLL_DIRS)

# A Windows program's folder is flat: the program beside its DLLs.
set(CMAKE_INSTALL_BINDIR .)

# The licence texts that the cross-builds left in their prefixes.
set(QUIZ_WINDOWS_LICENSE_DIRS)
foreach(_quiz_prefix ${QUIZ_WINDOWS_PREFIXES})
    if(IS_DIRECTORY ${_quiz_prefix}/share/licenses)
        list(APPEND QUIZ_WINDOWS_LICENSE_DIRS ${_quiz_prefix}/share/licenses/)
    endif()
endforeach()
