# The portrait drawings behind the coins and banknotes. They are read with
# Qt SVG, which only the picture generator needs, so the test is built with
# it (-DQUIZ_BUILD_TOOLS=ON, as tools/run-all-tests.sh does).
if(QUIZ_BUILD_TOOLS)
    quiz_add_test(test_portrait_drawings ${CMAKE_CURRENT_LIST_DIR}/test_portrait_drawings.cpp portrait_drawing)
endif()
