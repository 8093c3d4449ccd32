# The picture catalogue: every picture decodes from the compiled-in
# resources with its stated size and kind.
quiz_add_test(test_image_catalogue ${CMAKE_CURRENT_LIST_DIR}/test_image_catalogue.cpp image_catalogue Qt6::Gui)
target_compile_definitions(test_image_catalogue PRIVATE QUIZ_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
