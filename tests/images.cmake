# The picture catalogue: every picture decodes from the compiled-in
# resources with its stated size and kind.
qt_add_executable(test_image_catalogue ${CMAKE_CURRENT_LIST_DIR}/test_image_catalogue.cpp)
target_link_libraries(test_image_catalogue PRIVATE image_catalogue Qt6::Gui Qt6::Test)
add_test(NAME test_image_catalogue COMMAND test_image_catalogue)
set_tests_properties(test_image_catalogue PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
