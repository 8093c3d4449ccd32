# What screen readers are told: the window's accessible tree and the news of
# each action, headless; then a short game played with keys alone under the
# real Orca, whose transcript is left in the build tree.
quiz_add_test(test_screen_reader test_screen_reader.cpp window_driver)

add_test(NAME e2e_orca_game
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/orca_game.py $<TARGET_FILE:presidents-quiz>
                 ${CMAKE_CURRENT_BINARY_DIR}/orca-game)
# Orca runs once per user.
set_tests_properties(e2e_orca_game PROPERTIES LABELS e2e TIMEOUT 600 RESOURCE_LOCK orca)
