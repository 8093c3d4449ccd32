# Stages the Windows program's folder, strips it, and packs it twice: as the
# portable zip and as the installer.
#   cmake -D BUILD_DIR= -D STAGE_DIR= -D STRIP= -D ZIP= -D NSIS_SCRIPT= -D SETUP= -P make-packages.cmake
file(REMOVE_RECURSE ${STAGE_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE_DIR}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE binaries ${STAGE_DIR}/*.exe ${STAGE_DIR}/*.dll)
execute_process(COMMAND ${STRIP} --strip-unneeded ${binaries} COMMAND_ERROR_IS_FATAL ANY)

# The zip unpacks to one folder, named with the version. Fixed times, so the
# same build packs to the same bytes.
get_filename_component(stage_parent ${STAGE_DIR} DIRECTORY)
get_filename_component(folder ${STAGE_DIR} NAME)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip "--mtime=2026-01-01 00:00:00 UTC" ${folder}
                WORKING_DIRECTORY ${stage_parent} COMMAND_ERROR_IS_FATAL ANY)

# The installer's list of files, and the uninstaller's, deepest first.
file(GLOB_RECURSE files RELATIVE ${STAGE_DIR} ${STAGE_DIR}/*)
list(SORT files)
set(installs "")
set(removals "")
set(folders "")
set(size 0)
set(out_path "")
foreach(file ${files})
    get_filename_component(folder ${file} DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    string(REPLACE "/" "\\" windows_folder "${folder}")
    set(target "$INSTDIR")
    if(folder)
        string(APPEND target "\\${windows_folder}")
    endif()
    if(NOT target STREQUAL out_path)
        string(APPEND installs "SetOutPath \"${target}\"\n")
        set(out_path "${target}")
    endif()
    string(APPEND installs "File \"${STAGE_DIR}/${file}\"\n")
    string(APPEND removals "Delete \"$INSTDIR\\${windows_file}\"\n")
    if(folder)
        list(APPEND folders ${windows_folder})
    endif()
    file(SIZE ${STAGE_DIR}/${file} file_size)
    math(EXPR size "${size} + ${file_size}")
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
    string(APPEND removals "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
get_filename_component(nsis_dir ${NSIS_SCRIPT} DIRECTORY)
file(WRITE ${nsis_dir}/installs.nsh "${installs}")
file(WRITE ${nsis_dir}/removals.nsh "${removals}")
math(EXPR size_kb "(${size} + 1023) / 1024")

execute_process(COMMAND makensis -V2 -DFILES=${nsis_dir}/installs.nsh
                        -DREMOVALS=${nsis_dir}/removals.nsh -DSIZE_KB=${size_kb} -DOUTFILE=${SETUP} ${NSIS_SCRIPT}
                COMMAND_ERROR_IS_FATAL ANY)
foreach(package ${ZIP} ${SETUP})
    file(SIZE ${package} package_size)
    math(EXPR package_kb "${package_size} / 1024")
    message(STATUS "${package}: ${package_kb} KiB")
endforeach()
