# The home every test runs with: empty before the first test, and still empty
# after the last, or a test wrote into the home of whoever runs the tests.
#   cmake -DHOME_DIR=<folder> -DMODE=prepare|check -P TestHome.cmake
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${HOME_DIR}")
  file(MAKE_DIRECTORY "${HOME_DIR}")
elseif(MODE STREQUAL "check")
  file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${HOME_DIR}" "${HOME_DIR}/*")
  if(left)
    list(JOIN left "\n  " listed)
    message(FATAL_ERROR "A test wrote into the home the tests ran with (${HOME_DIR}):\n  ${listed}\n"
      "Tests that start a bus, a display or the application give them a home of their own.")
  endif()
  message(STATUS "The tests left their home empty.")
else()
  message(FATAL_ERROR "TestHome.cmake: MODE is prepare or check")
endif()
