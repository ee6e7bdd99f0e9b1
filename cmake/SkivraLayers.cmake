# The layers of src/ and what each may include: the one table the build checks every source
# file against (cmake/CheckLayers.cmake). A folder is a layer; arrows point down only.
#
# skivra_layer_<folder> lists the project folders whose headers files of <folder> may
# include (a folder includes its own headers without saying so). skivra_forbidden_<folder>
# is a regular expression for the system headers the layer must not see.

# The core: the standard library, ICU, expat and POSIX only, so that every rule it holds can
# be tested anywhere. Its folders are ordered too: each sees those listed before it.
set(skivra_core_folders
  core/text       # strings, encodings, numbers, comparisons, path text
  core/system     # files, text files, processes, the instance lock, the program's identity
  core/desktop    # rectangles, monitors, key state and the window system's seam
  core/lists      # string lists, sorting, file lists
  core/settings   # the INI file and the settings table
  core/media      # tags, the media record, the probe and the graph interfaces
  core/playlists  # playlist formats and the media list
  core/wallpaper  # wallpaper layouts, stores and the journal
  core/player)    # the command line, the controller, the playlist commands
set(skivra_below "")
foreach(folder IN LISTS skivra_core_folders)
  set(skivra_layer_${folder} ${skivra_below})
  set(skivra_forbidden_${folder} "^(Q[A-Za-z]+|Qt[A-Za-z]*/|gst/|glib|gio/|X11/|xcb/|wayland-)")
  list(APPEND skivra_below ${folder})
endforeach()

# The window system's implementations: the seam's declarations are in the core.
set(skivra_layer_platform/x11 ${skivra_core_folders})
set(skivra_forbidden_platform/x11 "^(Q[A-Za-z]+|Qt[A-Za-z]*/|gst/|wayland-)")
set(skivra_layer_platform/wayland ${skivra_core_folders})
set(skivra_forbidden_platform/wayland "^(Q[A-Za-z]+|Qt[A-Za-z]*/|gst/|X11/|xcb/)")

# The media framework and the pictures; a process's session with the window system.
set(skivra_layer_playback ${skivra_core_folders} platform/x11 platform/wayland)
set(skivra_forbidden_playback "^(X11/|xcb/|wayland-)")
set(skivra_layer_session ${skivra_core_folders} platform/x11 platform/wayland)
set(skivra_forbidden_session "^(gst/|X11/|xcb/|wayland-|QtWidgets|QWidget)")

# The widgets, and the windows built of them: they reach the window system through the seam.
set(skivra_layer_ui/widgets ${skivra_core_folders})
set(skivra_forbidden_ui/widgets "^(gst/|X11/|xcb/|wayland-)")
set(skivra_layer_ui/window ${skivra_core_folders} playback session ui/widgets)
set(skivra_forbidden_ui/window "^(gst/|X11/|xcb/|wayland-)")

# The programs wire every layer together, the window system's implementations included.
set(skivra_layer_app ${skivra_core_folders} platform/x11 platform/wayland playback session ui/widgets ui/window)
set(skivra_forbidden_app "^(gst/|X11/|xcb/|wayland-)")

set(skivra_layers ${skivra_core_folders} platform/x11 platform/wayland playback session ui/widgets ui/window app)
