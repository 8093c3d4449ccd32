# The program as a desktop gets it: installed, packaged, read by a screen
# reader, shown on a high-density screen.
set(_quiz_check_install /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/check_install.py)
add_test(NAME desktop_install_tree
         COMMAND ${_quiz_check_install} tree ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
add_test(NAME desktop_debian_package
         COMMAND ${_quiz_check_install} package ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(desktop_install_tree desktop_debian_package PROPERTIES LABELS desktop TIMEOUT 300)

add_test(NAME e2e_accessibility_game
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/accessibility_game.py
                 $<TARGET_FILE:presidents-quiz>)
# The whole accessibility tree read as accessibility tools read it.
add_test(NAME e2e_accessibility_tree
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/accessibility_tree.py
                 $<TARGET_FILE:presidents-quiz>)
add_test(NAME e2e_high_dpi
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/high_dpi.py $<TARGET_FILE:presidents-quiz>)
set_tests_properties(e2e_accessibility_game e2e_accessibility_tree e2e_high_dpi PROPERTIES LABELS e2e TIMEOUT 600)
