# Robustness: random user actions against a reference model, one game under
# valgrind, and the program's file and network use under strace.
quiz_add_test(test_random_actions ${CMAKE_CURRENT_LIST_DIR}/test_random_actions.cpp window_driver)
target_sources(test_random_actions PRIVATE ${CMAKE_CURRENT_LIST_DIR}/reference_model.cpp
                                           ${CMAKE_CURRENT_LIST_DIR}/reference_model.h)
set_tests_properties(test_random_actions PROPERTIES LABELS robustness TIMEOUT 600)

# Valgrind cannot run a sanitizer build; that build has its own checks.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_test(NAME valgrind_full_game
             COMMAND valgrind --error-exitcode=1 --leak-check=no --track-origins=yes
                     $<TARGET_FILE:test_main_window> fullGameByMouse fullGameByKeyboard)
    set_tests_properties(valgrind_full_game PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "robustness;valgrind" TIMEOUT 600)
endif()

add_test(NAME e2e_writes_nothing
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/e2e/strace_game.py $<TARGET_FILE:presidents-quiz>)
set_tests_properties(e2e_writes_nothing PROPERTIES LABELS "e2e;robustness" TIMEOUT 600)
