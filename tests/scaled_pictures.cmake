# Coins and banknotes at fractional scale factors: scaled smoothly from the
# @2x pictures, in a private Xvfb display.
add_test(NAME e2e_fractional_scale
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/e2e/fractional_scale.py $<TARGET_FILE:presidents-quiz>)
set_tests_properties(e2e_fractional_scale PROPERTIES LABELS e2e TIMEOUT 300)
