# Application extras: the optional update feed, and what `cmake --install`
# puts in place so a desktop opens ".hmp" projects with the program.

# The update feed is off unless an https address is given; without it the
# program never contacts the network for updates.
set(HLM_UPDATE_FEED_URL "" CACHE STRING "https address of the update manifest (empty: updates come from the package manager)")
if(HLM_UPDATE_FEED_URL)
  if(NOT HLM_UPDATE_FEED_URL MATCHES "^https://[^/?#]+")
    message(FATAL_ERROR "HLM_UPDATE_FEED_URL must be an https:// address, got '${HLM_UPDATE_FEED_URL}'")
  endif()
  if(HLM_UPDATE_FEED_URL MATCHES "[\"\\\\]")
    message(FATAL_ERROR "HLM_UPDATE_FEED_URL must not contain quotes or backslashes")
  endif()
  target_compile_definitions(hlm_widgets PUBLIC HLM_UPDATE_FEED_URL="${HLM_UPDATE_FEED_URL}")
endif()

include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/harlomet-pro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/harlomet-pro.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/harlomet-pro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/resources/harlomet-pro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-harlomet-project.svg)

# Refresh the desktop's caches when installing straight into a prefix (a
# packager's DESTINATION staging leaves that to the package's own triggers).
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\")
    find_program(HLM_UPDATE_MIME update-mime-database)
    find_program(HLM_UPDATE_DESKTOP update-desktop-database)
    if(HLM_UPDATE_MIME)
      execute_process(COMMAND \${HLM_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\" RESULT_VARIABLE _r)
    endif()
    if(HLM_UPDATE_DESKTOP)
      execute_process(COMMAND \${HLM_UPDATE_DESKTOP} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" RESULT_VARIABLE _r)
    endif()
  endif()
")
