# Instructions to the first frame, counted by callgrind on builds of their
# own that quit after that frame: the quiz and its same-widgets window, in the
# same run. The budget is what the quiz may add to the same-widgets window's
# count, so that it holds on any Qt release: it was 51.0 M when the budget was
# set (Debian 12, Qt 6.4.2: 129.2 M against 78.2 M, fontconfig limited to the
# Liberation fonts; Debian 13, Qt 6.8.2: 151.3 M against 97.9 M, so 53.4 M),
# plus 5 % of the quiz's count, 6.5 M: more than that means start-up has
# grown.
set(QUIZ_STARTUP_INSTRUCTION_BUDGET 57500000)
# Valgrind cannot run a sanitizer build.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_test(NAME startup_instruction_budget
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/startup_instructions.py ${PROJECT_SOURCE_DIR}
                     ${CMAKE_BINARY_DIR}/first-frame ${CMAKE_GENERATOR} ${QUIZ_STARTUP_INSTRUCTION_BUDGET})
    set_tests_properties(startup_instruction_budget PROPERTIES LABELS "performance;valgrind" TIMEOUT 1200)
endif()
