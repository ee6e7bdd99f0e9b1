# The Debian package (scripts/package runs cpack -G DEB on a Release build): what
# cmake --install puts on a machine, under /usr, with the Debian documents a package
# carries, its dependencies computed from the programs' libraries, and the GStreamer plugins
# and the Qt platform plugin that the program loads at run time, which no library names.

set(skivra_doc_dir "${CMAKE_INSTALL_DATADIR}/doc/skivra")
# The changelog's date is the build's (or SOURCE_DATE_EPOCH's, for a reproducible build).
string(TIMESTAMP SKIVRA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${PROJECT_SOURCE_DIR}/resources/debian/changelog.in"
               "${PROJECT_BINARY_DIR}/share/changelog" @ONLY)
set(skivra_changelog "${PROJECT_BINARY_DIR}/share/changelog.gz")
add_custom_command(
  OUTPUT "${skivra_changelog}"
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" "${PROJECT_BINARY_DIR}/share/changelog"
          "${skivra_changelog}"
  DEPENDS "${PROJECT_BINARY_DIR}/share/changelog"
  COMMENT "Compressing the package's changelog"
  VERBATIM)
add_custom_target(skivra_changelog ALL DEPENDS "${skivra_changelog}")
install(FILES "${skivra_changelog}" "${PROJECT_SOURCE_DIR}/resources/debian/copyright"
        DESTINATION "${skivra_doc_dir}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skivra)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Skivra Developers")
set(CPACK_PACKAGE_CONTACT "Skivra Developers <dev@skivra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays videos as the desktop wallpaper")
# Debian's long description: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[Skivra plays videos on the desktop, behind the icons, in place of the
wallpaper image, on the monitor that holds its small main window; when
playback stops or the program ends, the user's own wallpaper comes back.
The main window carries the playlist (natural ordering, shuffle and random
play, resuming where playback stopped), a seek bar, a volume bar and an
information panel with the tags. The interface is Japanese under a Japanese
locale and English under any other.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by name at run time: the X11 platform plugin of Qt; playbin, decodebin and the
# volume (base), the X video sinks (x), the audio sinks and the MP4 and Matroska demuxers
# (good), the parsers and the Wayland sink (bad), the ASF demuxer (ugly), the decoders (libav).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-x, gstreamer1.0-plugins-good, \
gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav")
# The Japanese texts' font, the Help command's browser launcher, Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_VERBATIM_VARIABLES ON)
# The package is built in a folder of its own; its staging tree goes there too.
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
include(CPack)
