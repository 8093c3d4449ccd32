"""Settings of this run's own for mutter, which reads its shortcuts through
GSettings: a key file in a private folder, so nothing reaches the user's
settings or a running desktop's."""

import os


def gnome_settings(runtime_dir):
    """Environment for mutter: full screen on F11 (GNOME leaves that shortcut
    unset), everything else as GNOME has it (maximise on Super+Up)."""
    config = os.path.join(runtime_dir, "config")
    settings = os.path.join(config, "glib-2.0", "settings")
    os.makedirs(settings)
    with open(os.path.join(settings, "keyfile"), "w") as keyfile:
        keyfile.write("[org/gnome/desktop/wm/keybindings]\ntoggle-fullscreen=['F11']\n")
    return {"GSETTINGS_BACKEND": "keyfile", "XDG_CONFIG_HOME": config}
