# The program under real Wayland compositors (weston, GNOME's mutter and KDE's
# KWin, with qt6-wayland) and under real X11 window managers (openbox, xfwm4,
# mutter).
add_test(NAME e2e_wayland
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/e2e/wayland_game.py $<TARGET_FILE:presidents-quiz> weston)
add_test(NAME e2e_wayland_mutter
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/e2e/wayland_game.py $<TARGET_FILE:presidents-quiz> mutter)
add_test(NAME e2e_wayland_kwin
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/e2e/wayland_game.py $<TARGET_FILE:presidents-quiz> kwin)
add_test(NAME e2e_window_managers
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/e2e/window_managers.py $<TARGET_FILE:presidents-quiz>)
set_tests_properties(e2e_wayland e2e_wayland_mutter e2e_wayland_kwin e2e_window_managers
                     PROPERTIES LABELS e2e TIMEOUT 600)

# The same declining of maximised and full-screen states, headless.
quiz_add_test(test_normal_state_keeper ${CMAKE_CURRENT_LIST_DIR}/test_normal_state_keeper.cpp quiz_ui)
