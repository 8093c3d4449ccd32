# Instructions to the first frame, counted by callgrind on a build of its own
# that quits after that frame. The budget is the count measured when it was
# set, 130.9 million on Debian 12 (Qt 6.4.2, fontconfig limited to the
# Liberation fonts),
# plus 5 %: more than that means start-up has grown.
set(QUIZ_STARTUP_INSTRUCTION_BUDGET 137450000)
# Valgrind cannot run a sanitizer build.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_test(NAME startup_instruction_budget
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/startup_instructions.py ${PROJECT_SOURCE_DIR}
                     ${CMAKE_BINARY_DIR}/first-frame ${CMAKE_GENERATOR} ${QUIZ_STARTUP_INSTRUCTION_BUDGET})
    set_tests_properties(startup_instruction_budget PROPERTIES LABELS "performance;valgrind" TIMEOUT 1200)
endif()
