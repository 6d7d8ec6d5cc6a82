# Installs the build into a fresh folder and checks what the desktop needs: the
# programs (starting from there, with their private libraries), the simulated
# machines, the desktop entry and the icon its Icon= names, which is also the
# name the autostart entry gives.
# cmake -DBUILD_DIR=<build> -P InstallLayout.cmake
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 suffix)
set(prefix "${BUILD_DIR}/test-install-${suffix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE ${prefix})
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(problems "")
foreach(path IN ITEMS bin/larkspire bin/larkspire-shortcuts bin/simmac
    share/applications/com.tarnwick.larkspire.desktop
    share/icons/hicolor/scalable/apps/com.tarnwick.larkspire.svg
    share/larkspire/machines/demo.json)
  if(NOT EXISTS "${prefix}/${path}")
    string(APPEND problems "\n  missing ${path}")
  endif()
endforeach()

if(EXISTS "${prefix}/share/applications/com.tarnwick.larkspire.desktop")
  file(STRINGS "${prefix}/share/applications/com.tarnwick.larkspire.desktop" entry)
  foreach(wanted IN ITEMS "[Desktop Entry]" "Type=Application" "Exec=larkspire" "Icon=com.tarnwick.larkspire")
    if(NOT wanted IN_LIST entry)
      string(APPEND problems "\n  the desktop entry lacks the line ${wanted}")
    endif()
  endforeach()
endif()

# The entry as desktops read it: desktop-file-validate prints nothing, not even a
# hint (two main categories would show the app twice in menus).
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(NOT DESKTOP_FILE_VALIDATE)
  string(APPEND problems "\n  desktop-file-validate is not installed (scripts/install-deps installs it)")
elseif(EXISTS "${prefix}/share/applications/com.tarnwick.larkspire.desktop")
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} "${prefix}/share/applications/com.tarnwick.larkspire.desktop"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT "${output}${errors}" STREQUAL "")
    string(APPEND problems "\n  desktop-file-validate: ${output}${errors}")
  endif()
endif()

# The installed icon at the sizes desktops draw it, on a dark and a light panel;
# the pictures stay in test-artifacts/icon/installed/.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    LARKSPIRE_ICON_FILE=${prefix}/share/icons/hicolor/scalable/apps/com.tarnwick.larkspire.svg
    ${BUILD_DIR}/tests/ViewsTests --gtest_filter=AppIcon.*
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
if(NOT status EQUAL 0)
  string(APPEND problems "\n  the installed icon does not read on dark and light panels: ${output}${errors}")
endif()

# The installed program starts from the installed folder alone.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${prefix}/bin/larkspire --version
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT output MATCHES "^Larkspire ")
  string(APPEND problems "\n  the installed larkspire --version gave ${status}: ${output}${errors}")
endif()
execute_process(COMMAND ${prefix}/bin/larkspire-shortcuts list-shortcuts
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(errors MATCHES "error while loading shared libraries")
  string(APPEND problems "\n  the installed larkspire-shortcuts does not start: ${errors}")
endif()

# The installed program, at its first start, sets up the simulated Mac with the
# simmac installed beside it, though the build folder's simmac is still there.
# It runs alone: a home, runtime folder and no bus of its own, no display.
set(home "${prefix}/home")
file(MAKE_DIRECTORY "${home}/run")
file(CHMOD "${home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(mac "${home}/data/larkspire/simulated-mac")
set(tool_links usr/sbin/diskutil usr/bin/tmutil sbin/umount sbin/mount_nfs usr/bin/osascript usr/bin/sudo
  usr/sbin/chown usr/bin/shasum bin/cat usr/bin/awk bin/cp bin/chmod bin/rm bin/mv bin/sync)
# Started in the background and ended once the machine is seeded (bounded: 120 s).
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config XDG_RUNTIME_DIR=${home}/run
    DBUS_SESSION_BUS_ADDRESS=unix:path=${home}/no-bus QT_QPA_PLATFORM=offscreen
  sh -c [=[
  "$1/bin/larkspire" >"$2/larkspire.log" 2>&1 &
  app=$!
  for _ in $(seq 1 1200); do
    [ -f "$3/state.json" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  kill "$app" 2>/dev/null
  wait "$app"
  [ -f "$3/state.json" ]
  ]=] sh ${prefix} ${home} ${mac}
  RESULT_VARIABLE status TIMEOUT 180)
if(NOT status EQUAL 0)
  file(READ "${home}/larkspire.log" log LIMIT 4000)
  string(APPEND problems "\n  the installed larkspire did not set up its simulated Mac: ${log}")
else()
  foreach(link IN LISTS tool_links)
    file(REAL_PATH "${mac}/${link}" target)
    file(REAL_PATH "${prefix}/bin/simmac" installed)
    if(NOT target STREQUAL installed)
      string(APPEND problems "\n  the simulated Mac's ${link} runs ${target}, not the installed ${installed}")
    endif()
  endforeach()
endif()

file(REMOVE_RECURSE ${prefix})
if(problems)
  message(FATAL_ERROR "The installed layout is incomplete:${problems}")
endif()
