# SPDX-License-Identifier: GPL-3.0-or-later
# Writes ${SITE}/sw.js from ${TEMPLATE}: @FILES@ the site's files, @VERSION@
# a digest of their contents.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digest "")
set(names "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f}:${h};")
  string(APPEND names "  './${f}',\n")
endforeach()
string(SHA256 VERSION "${digest}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
set(FILES "${names}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
