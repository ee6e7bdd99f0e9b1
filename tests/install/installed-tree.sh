# Checks of an installed tree, shared by check-install (cmake --install into a staging
# folder) and check-package (the Debian package unpacked). Sourced; needs fail().
#
# check_installed_tree SOURCE ROOT PREFIX: ROOT is the staging folder's copy of PREFIX. Looks
# at what a desktop needs: the command, the program in its folder with the help pages and
# the installed marker beside it, the demo clip, a valid menu entry that starts the
# installed program, the icon in the hicolor theme, the software centres' description and
# the manual page.
check_installed_tree() {
  local source=$1 root=$2 prefix=$3
  # The command is a link to the program in a folder of its own.
  [[ -L $root/bin/skivra ]] || fail "bin/skivra is not a link"
  local program folder
  program=$(readlink -f "$root/bin/skivra")
  folder=$root/libexec/skivra
  [[ $program == "$folder/skivra" ]] || fail "bin/skivra points at $program"
  [[ -x $program && $(head -c 4 "$program" | od -An -c | tr -d ' ') == '177ELF' ]] ||
    fail "the program is not an executable"
  # The player starts the sub-player's own program from its folder.
  [[ -x $folder/skivra-subplayer ]] || fail "the sub-player's program is missing beside the program"
  # Relative, so that the staged tree works wherever it is unpacked.
  [[ $(readlink "$root/bin/skivra") != /* ]] || fail "bin/skivra is an absolute link"

  # The Help command opens hlp/index.html in the program's folder, hlp/en/index.html in English.
  cmp -s "$folder/hlp/index.html" "$source/resources/hlp/index.html" || fail "help page missing"
  cmp -s "$folder/hlp/en/index.html" "$source/resources/hlp/en/index.html" ||
    fail "English help page missing"
  cmp -s "$folder/hlp/help.css" "$source/resources/hlp/help.css" || fail "help pages' style sheet missing"
  # The marker that keeps the data files out of the program's folder.
  [[ -f $folder/skivra.installed ]] || fail "the installed marker is missing"

  local clip=$root/share/skivra/skivra-demo.mp4 facts
  facts=$(gst-discoverer-1.0 "$clip" 2>&1) || fail "the demo clip cannot be read"
  grep -q "video #[0-9]*: H.264" <<<"$facts" || fail "the demo clip holds no video"
  ! grep -q "4:4:4" <<<"$facts" || fail "the demo clip is 4:4:4, which hardware decoders refuse"

  local entry=$root/share/applications/skivra.desktop
  [[ -f $entry ]] || fail "no menu entry"
  desktop-file-validate "$entry" || fail "the menu entry is not valid"
  grep -qx "Exec=\"$prefix/bin/skivra\"" "$entry" || fail "the menu entry starts $(grep '^Exec=' "$entry")"
  grep -qx "TryExec=$prefix/bin/skivra" "$entry" || fail "the menu entry's TryExec is wrong"
  grep -qx 'Icon=skivra' "$entry" || fail "the menu entry names another icon"

  local icons=$root/share/icons/hicolor size
  grep -q '<svg' "$icons/scalable/apps/skivra.svg" || fail "no scalable icon"
  for size in 48 256; do
    [[ $(identify -format '%m %wx%h' "$icons/${size}x$size/apps/skivra.png") == "PNG ${size}x$size" ]] ||
      fail "the ${size}x$size icon is missing or of another size"
  done

  # The software centres find the program through its description, which names the entry.
  local metainfo=$root/share/metainfo/invalid.skivra.Skivra.metainfo.xml
  appstreamcli validate --no-net "$metainfo" || fail "the AppStream description is not valid"
  grep -q '<launchable type="desktop-id">skivra.desktop</launchable>' "$metainfo" ||
    fail "the AppStream description does not name the menu entry"

  zcat "$root/share/man/man1/skivra.1.gz" | grep -q '^\.TH SKIVRA 1' || fail "no manual page"
}
