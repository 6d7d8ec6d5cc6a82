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

file(REMOVE_RECURSE ${prefix})
if(problems)
  message(FATAL_ERROR "The installed layout is incomplete:${problems}")
endif()
