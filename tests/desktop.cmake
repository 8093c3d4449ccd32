# The program as a desktop gets it: installed, packaged, read by a screen
# reader, shown on a high-density screen.
if(TARGET presidents-quiz)
    set(_quiz_check_install /usr/bin/python3 ${PROJECT_SOURCE_DIR}/packaging/check_install.py)
    add_test(NAME desktop_install_tree
             COMMAND ${_quiz_check_install} tree ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
    add_test(NAME desktop_debian_package
             COMMAND ${_quiz_check_install} package ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(desktop_install_tree desktop_debian_package PROPERTIES LABELS desktop TIMEOUT 300)
endif()
