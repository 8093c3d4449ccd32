# Robustness: random user actions against a reference model, the program's
# file and network use under strace, and one game under valgrind.
if(TARGET quiz_ui)
    quiz_add_test(test_random_actions ${CMAKE_CURRENT_LIST_DIR}/test_random_actions.cpp window_driver)
    target_sources(test_random_actions PRIVATE ${CMAKE_CURRENT_LIST_DIR}/reference_model.cpp
                                               ${CMAKE_CURRENT_LIST_DIR}/reference_model.h)
    set_tests_properties(test_random_actions PROPERTIES TIMEOUT 600)
endif()
