# What `cmake --install` puts where: the program and the tool, the built
# default book, the desktop entry, the icon, the AppStream metadata, the
# manual pages and the guides. The installed program finds its book in
# ../share/tintamo/book beside its bin directory.

set(TINTAMO_APP_ID org.tintamo.Tintamo)
# The project has no public home page yet: without one the metadata names
# none (and no screenshots, which would need a web address); a distributor
# with a real address sets it here.
set(TINTAMO_HOMEPAGE_URL "" CACHE STRING "The project's home page for the AppStream metadata (none when empty)")
if(TINTAMO_HOMEPAGE_URL)
  set(TINTAMO_URL_LINES "  <url type=\"homepage\">${TINTAMO_HOMEPAGE_URL}</url>\n")
else()
  set(TINTAMO_URL_LINES "")
endif()
set(desktop_src ${PROJECT_SOURCE_DIR}/desktop)
set(desktop_out ${PROJECT_BINARY_DIR}/desktop)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(HELP2MAN help2man REQUIRED)

# The icon's PNG sizes for the hicolor theme, drawn from the SVG.
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icon_pngs "")
foreach(size IN LISTS icon_sizes)
  set(png ${desktop_out}/icons/${size}x${size}/${TINTAMO_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${desktop_src}/tintamo.svg
    DEPENDS ${desktop_src}/tintamo.svg
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages from the programs' own --help, remade whenever they change.
set(man_tintamo ${desktop_out}/man/tintamo.1)
set(man_tool ${desktop_out}/man/tintamo-tool.1)
add_custom_command(OUTPUT ${man_tintamo}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/man
  COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/make-man.sh $<TARGET_FILE:tintamo>
          "a colouring book for children, on an emulated PC" ${man_tintamo}
          ${PROJECT_SOURCE_DIR}/cmake/man/tintamo.h2m
  DEPENDS tintamo ${PROJECT_SOURCE_DIR}/cmake/make-man.sh ${PROJECT_SOURCE_DIR}/cmake/man/tintamo.h2m
  VERBATIM)
add_custom_command(OUTPUT ${man_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/man
  COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/make-man.sh $<TARGET_FILE:tintamo-tool>
          "makes and inspects the files of a Tintamo colouring book" ${man_tool}
          ${PROJECT_SOURCE_DIR}/cmake/man/tintamo-tool.h2m
          picture archive font/build font/show palette icon/show banner printout
  DEPENDS tintamo-tool ${PROJECT_SOURCE_DIR}/cmake/make-man.sh ${PROJECT_SOURCE_DIR}/cmake/man/tintamo-tool.h2m
  VERBATIM)

# The desktop entry and the metadata with every language's translations
# from po/ (msgfmt merges them in as Name[de]=... and xml:lang="de").
set(po_files "")
foreach(lang IN LISTS TINTAMO_LANGUAGES)
  list(APPEND po_files ${PROJECT_SOURCE_DIR}/po/${lang}.po)
endforeach()
set(desktop_entry ${desktop_out}/${TINTAMO_APP_ID}.desktop)
add_custom_command(OUTPUT ${desktop_entry}
  COMMAND ${MSGFMT} --desktop --keyword= --keyword=GenericName --keyword=Comment --keyword=Keywords
          --template=${desktop_src}/${TINTAMO_APP_ID}.desktop.in -d ${PROJECT_SOURCE_DIR}/po
          -o ${desktop_entry}
  DEPENDS ${desktop_src}/${TINTAMO_APP_ID}.desktop.in ${po_files} ${PROJECT_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
# The same pages in each language of po/: the name line and --help
# translated (the English page's extra sections are not).
set(man_translated "")
foreach(lang IN LISTS TINTAMO_LANGUAGES)
  set(mo ${PROJECT_BINARY_DIR}/share/locale/${lang}/LC_MESSAGES/tintamo.mo)
  foreach(page IN ITEMS tintamo tintamo-tool)
    if(page STREQUAL "tintamo")
      set(page_name "a colouring book for children, on an emulated PC")
      set(page_target tintamo)
    else()
      set(page_name "makes and inspects the files of a Tintamo colouring book")
      set(page_target tintamo-tool)
    endif()
    set(out ${desktop_out}/man/${lang}/${page}.1)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/man/${lang}
      COMMAND ${CMAKE_COMMAND} -E env MAN_LANGUAGE=${lang} LOCALE_DIR=${PROJECT_BINARY_DIR}/share/locale
              bash ${PROJECT_SOURCE_DIR}/cmake/make-man.sh $<TARGET_FILE:${page_target}> ${page_name} ${out} -
      DEPENDS ${page_target} ${mo} ${PROJECT_SOURCE_DIR}/cmake/make-man.sh
      VERBATIM)
    list(APPEND man_translated ${out})
    install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang}/man1)
  endforeach()
endforeach()

configure_file(${desktop_src}/${TINTAMO_APP_ID}.metainfo.xml.in ${desktop_out}/template/${TINTAMO_APP_ID}.metainfo.xml @ONLY)
set(metainfo ${desktop_out}/${TINTAMO_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${metainfo}
  COMMAND ${MSGFMT} --xml --template=${desktop_out}/template/${TINTAMO_APP_ID}.metainfo.xml -d ${PROJECT_SOURCE_DIR}/po
          -o ${metainfo}
  DEPENDS ${desktop_out}/template/${TINTAMO_APP_ID}.metainfo.xml ${po_files} ${PROJECT_SOURCE_DIR}/po/LINGUAS
  VERBATIM)
add_custom_target(desktop-files ALL DEPENDS ${icon_pngs} ${man_tintamo} ${man_tool} ${man_translated} ${desktop_entry}
                                          ${metainfo})

install(TARGETS tintamo tintamo-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The book alone: an older build tree may still hold CMake's files in it.
install(DIRECTORY ${PROJECT_BINARY_DIR}/book/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tintamo/book
  PATTERN CMakeFiles EXCLUDE
  PATTERN cmake_install.cmake EXCLUDE
  PATTERN Makefile EXCLUDE
  PATTERN ".*" EXCLUDE
  PATTERN printouts EXCLUDE
  PATTERN screenshots EXCLUDE)
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_src}/tintamo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${TINTAMO_APP_ID}.svg)
install(FILES ${desktop_out}/${TINTAMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${man_tintamo} ${man_tool} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  PATTERN make-screenshots.txt EXCLUDE)
