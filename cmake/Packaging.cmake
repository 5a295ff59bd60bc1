# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package made by `make package` (cpack -G DEB): the files data/ installs, under /usr.
set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VENDOR "Tarvel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game of jumping balls")
# Debian shows the description in terminals 80 columns wide: its lines stay shorter.
set(CPACK_PACKAGE_DESCRIPTION "Coloured balls fill a square board with only the centre cell empty. A ball
jumps over a run of balls of one other colour onto the empty cell behind it,
and every ball jumped over leaves the board. Three variants on three board
sizes, for one player or two at one machine, with top-ten tables.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME tarvel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tarvel.example")
# The libraries the program links come from dpkg-shlibdeps; the fonts the movie draws its captions with
# are not libraries, so they are named here. xdg-open opens the games page in the browser. SDL's message box
# under X draws with the X server's core fonts: xfonts-base holds the ones that have Cyrillic letters.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dosis, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, xfonts-base")

include(CPack)
