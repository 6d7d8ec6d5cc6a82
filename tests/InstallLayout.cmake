# Installs the build into a fresh folder and checks what the desktop needs: the
# programs (starting from there, with their private libraries), the simulated
# machines, the desktop entry and the icon its Icon= names, which is also the
# name the autostart entry gives. Then the installed program starts on the demo
# machine with the source and build folders hidden, as after the clone is gone.
# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source> -DPRIVATE_LIBDIR=<lib/larkspire> -P InstallLayout.cmake
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 suffix)
# Outside the source and build folders, which are hidden later; not the usual
# /usr/local either, so nothing may hold that prefix fixed.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(prefix "$ENV{TMPDIR}/larkspire-install-${suffix}")
else()
  set(prefix "/tmp/larkspire-install-${suffix}")
endif()
foreach(tree IN ITEMS "${SOURCE_DIR}" "${BUILD_DIR}")
  cmake_path(IS_PREFIX tree "${prefix}" NORMALIZE inside)
  if(inside)
    message(FATAL_ERROR "the temporary folder ${prefix} lies inside ${tree}, which the test hides; set TMPDIR elsewhere")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE ${prefix})
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(problems "")
foreach(path IN ITEMS bin/larkspire bin/larkspire-shortcuts bin/simmac
    ${PRIVATE_LIBDIR}/larkspire-feed-transport.so
    share/applications/com.tarnwick.larkspire.desktop
    share/icons/hicolor/scalable/apps/com.tarnwick.larkspire.svg
    share/larkspire/machines/demo.json)
  if(NOT EXISTS "${prefix}/${path}")
    string(APPEND problems "\n  missing ${path}")
  endif()
endforeach()
# The installed programs, libraries and module search for libraries only in
# their own folders and absolute ones, none of them in the build or source tree.
include(${CMAKE_CURRENT_LIST_DIR}/ElfSearchPaths.cmake)
larkspire_elf_binaries_under("${prefix}" installed_elf_files)
larkspire_elf_search_path_problems("${installed_elf_files}" search_problems FORBIDDEN "${BUILD_DIR}" "${SOURCE_DIR}")
string(APPEND problems "${search_problems}")
list(LENGTH installed_elf_files installed_elf_count)
# Three programs, three libraries and the module.
if(installed_elf_count LESS 7)
  string(APPEND problems "\n  only ${installed_elf_count} installed ELF files were read: ${installed_elf_files}")
endif()
# The test suite's machine is no machine for users.
if(EXISTS "${prefix}/share/larkspire/machines/test.json")
  string(APPEND problems "\n  the test machine share/larkspire/machines/test.json is installed")
endif()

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

# The installed program, at its first start, sets up the simulated Mac from the
# demo machine with the simmac installed beside it, and shows its disks, all with
# the source and build folders hidden (an empty folder mounted over each, in a
# mount namespace of the test's own), as once the clone is moved away. It runs
# alone: a home, runtime folder and no bus of its own, no display.
set(home "${prefix}/home")
file(MAKE_DIRECTORY "${home}/run")
file(CHMOD "${home}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(mac "${home}/data/larkspire/simulated-mac")
set(tool_links usr/sbin/diskutil usr/bin/tmutil sbin/umount sbin/mount_nfs usr/bin/osascript usr/bin/sudo
  usr/sbin/chown usr/bin/shasum bin/cat usr/bin/awk bin/cp bin/chmod bin/rm bin/mv bin/sync usr/bin/flock)

# A mount namespace: root has one at hand; anyone else through a user namespace.
set(hide "")
set(why_not_hidden "")
find_program(UNSHARE unshare)
if(NOT UNSHARE)
  set(why_not_hidden "unshare (util-linux) is not installed")
else()
  foreach(candidate IN ITEMS "--mount" "--mount;--map-root-user")
    execute_process(COMMAND ${UNSHARE} ${candidate} sh -c "mount -t tmpfs larkspire-hidden \"$1\"" sh "${home}"
      RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET TIMEOUT 30)
    if(status EQUAL 0)
      set(hide ${UNSHARE} ${candidate})
      break()
    endif()
    string(APPEND why_not_hidden "unshare ${candidate}: ${errors} ")
  endforeach()
endif()

if(hide)
  # Started in the background and ended once its first disk list is in (bounded: 120 s).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SIMMAC_MACHINES_DIR
      HOME=${home} XDG_DATA_HOME=${home}/data XDG_CONFIG_HOME=${home}/config XDG_RUNTIME_DIR=${home}/run
      DBUS_SESSION_BUS_ADDRESS=unix:path=${home}/no-bus QT_QPA_PLATFORM=offscreen
    ${hide} sh -c [=[
    set -u
    cd /
    # The build folder first: it usually lies inside the source folder.
    for tree in "$5" "$4"; do
      mount -t tmpfs larkspire-hidden "$tree" || { echo "cannot hide $tree" >"$2/larkspire.log"; exit 3; }
    done
    # The tree is gone: nothing of it may be read from here on.
    if [ -e "$4/CMakeLists.txt" ] || [ -e "$5/CMakeCache.txt" ]; then
      echo "the source or build folder is still visible" >"$2/larkspire.log"; exit 3
    fi
    # No machine but the installed ones: the test machine is not among them.
    if "$1/bin/simmac" init "$2/test-machine" --machine test >/dev/null 2>&1; then
      echo "the installed simmac set up the test machine" >"$2/larkspire.log"; exit 4
    fi
    "$1/bin/larkspire" >"$2/larkspire.log" 2>&1 &
    app=$!
    # Until the first disk list is in, or the refresh fails (bounded: 120 s).
    for _ in $(seq 1 1200); do
      grep -q "First disk list\|Refresh failed" "$2/larkspire.log" 2>/dev/null && break
      kill -0 "$app" 2>/dev/null || break
      sleep 0.1
    done
    kill "$app" 2>/dev/null
    wait "$app"
    [ -f "$3/state.json" ] || exit 1
    grep -q "First disk list" "$2/larkspire.log" || exit 2
    grep -q "First disk list: 0 disk" "$2/larkspire.log" && exit 2
    "$1/bin/simmac" show "$3" >"$2/show.txt" 2>&1 || exit 2
    exit 0
    ]=] sh ${prefix} ${home} ${mac} ${SOURCE_DIR} ${BUILD_DIR}
    RESULT_VARIABLE status TIMEOUT 180)
  if(NOT status EQUAL 0)
    set(log "")
    if(EXISTS "${home}/larkspire.log")
      file(READ "${home}/larkspire.log" log LIMIT 4000)
    endif()
    string(APPEND problems "\n  with the source and build folders hidden, the installed larkspire did not start on "
      "the demo machine (${status}): ${log}")
  else()
    file(READ "${home}/show.txt" shown)
    # A disk of the demo machine.
    if(NOT shown MATCHES "EOS_DIGITAL")
      string(APPEND problems "\n  the simulated Mac the installed larkspire set up is not the demo machine: ${shown}")
    endif()
    foreach(link IN LISTS tool_links)
      file(REAL_PATH "${mac}/${link}" target)
      file(REAL_PATH "${prefix}/bin/simmac" installed)
      if(NOT target STREQUAL installed)
        string(APPEND problems "\n  the simulated Mac's ${link} runs ${target}, not the installed ${installed}")
      endif()
    endforeach()
  endif()
endif()

file(REMOVE_RECURSE ${prefix})
if(problems)
  message(FATAL_ERROR "The installed layout is incomplete:${problems}")
endif()
if(NOT hide)
  # Read by ctest (SKIP_REGULAR_EXPRESSION): everything else passed.
  message("Install.Layout skipped the start with the source tree hidden: no mount namespace could be made "
    "(${why_not_hidden})")
endif()
