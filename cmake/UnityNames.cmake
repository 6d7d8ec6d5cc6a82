# Unity builds compile a batch of source files as one, so the file-local names of one file
# (anonymous namespace, `static`) are seen by the files after it in the batch. Two files
# with the same such name mostly fail to compile, but an overload taking other arguments
# can silently win a call meant for the other file's function. This refuses, at configure
# time, two source files of one target that define the same name at file scope.
#
# A name counts when a line at column 0 outside any namespace, directly in an anonymous
# one, or starting with `static` defines it: a class, struct, union or enum body, a `using X =` alias (unless
# both files alias the same type), or an unqualified function or variable (`Type name(`,
# `Type name =`, `Type name{`) or a using-declaration (`using X::name;`, unless both files
# name the same thing). Qualified definitions (`Type Class::name(`) are skipped. A file-scope
# using-directive of another namespace keeps its file out of the batches altogether.
# The target's own C++ source files, as absolute paths: generated ones (resources, moc)
# are the tools' own and may not exist yet when this runs.
function(_larkspire_unity_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(units "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" NORMALIZE generated)
    if(NOT generated)
      list(APPEND units "${source}")
    endif()
  endforeach()
  set(${out} "${units}" PARENT_SCOPE)
endfunction()

function(larkspire_check_unity_names target)
  _larkspire_unity_sources(${target} sources)
  set(clashes "")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^([A-Za-z_]|} *// *(anonymous )?namespace)")
    set(file_names "")
    # The namespaces open at each line: "-" for an anonymous one. Names at file scope
    # outside any namespace, or directly in an anonymous one, are the file's own; names in
    # a named namespace belong to its header.
    set(open_namespaces "")
    foreach(line IN LISTS lines)
      set(name "")
      set(alias_of "")
      if(line MATCHES "^}")
        # "} // namespace": the innermost namespace ends.
        list(POP_BACK open_namespaces)
        continue()
      endif()
      if(line MATCHES "^namespace *\\{")
        list(APPEND open_namespaces "-")
        continue()
      elseif(line MATCHES "^namespace")
        list(APPEND open_namespaces "named")
        continue()
      endif()
      set(file_scope OFF)
      list(LENGTH open_namespaces depth)
      if(depth EQUAL 0)
        set(file_scope ON)
      else()
        list(GET open_namespaces -1 innermost)
        if(innermost STREQUAL "-")
          set(file_scope ON)
        endif()
      endif()
      if(line MATCHES "^using +([A-Za-z_][A-Za-z0-9_:]*)::([A-Za-z_][A-Za-z0-9_]*) *;")
        # A using-declaration brings its name into every later file of the batch too.
        set(name "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "^(::)?larkspire::" "" alias_of "${CMAKE_MATCH_1}::${CMAKE_MATCH_2}")
      elseif(NOT file_scope AND NOT line MATCHES "^static ")
        continue()
      endif()
      if(NOT name STREQUAL "")
        # Set above.
      elseif(line MATCHES "^(TEST|TEST_F|TEST_P|INSTANTIATE_|BENCHMARK|Q_|namespace|using namespace|return|template<|#)")
        # Test and macro lines, namespaces and template heads define nothing themselves.
      elseif(line MATCHES "^(class|struct|union|enum class|enum struct|enum) +([A-Za-z_][A-Za-z0-9_]*)[^;]*$")
        set(name "${CMAKE_MATCH_2}")
      elseif(line MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*) *= *([^;]*)")
        # The same alias of the same type in two files is harmless.
        set(name "${CMAKE_MATCH_1}")
        set(alias_of "${CMAKE_MATCH_2}")
      elseif(line MATCHES "^[A-Za-z_][A-Za-z0-9_:<>, *&]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *[(={[]")
        set(name "${CMAKE_MATCH_1}")
        # Overloads meant to be overloads (operators, qHash) and main are not file-local.
        # (A declaration `Type name(...);` counts: it cannot be told from a variable made
        # with arguments, and its definition in the same file is the same name.)
        if(name MATCHES "^(operator|qHash|main)$")
          set(name "")
        endif()
      endif()
      if(name STREQUAL "" OR name IN_LIST file_names)
        continue()
      endif()
      list(APPEND file_names ${name})
      if(DEFINED "_unity_name_${name}")
        if(alias_of STREQUAL "" OR NOT alias_of STREQUAL "${_unity_alias_${name}}")
          string(APPEND clashes "\n  \"${name}\": ${_unity_name_${name}} and ${source}")
        endif()
      else()
        set("_unity_name_${name}" "${source}")
        set("_unity_alias_${name}" "${alias_of}")
      endif()
    endforeach()
  endforeach()
  if(clashes)
    message(SEND_ERROR "Unity build of ${target}: names defined at file scope in two files "
      "(give one a name particular to its file):${clashes}")
  endif()
endfunction()

# Puts the target's source files into unity batches of about `size` files by a hash of
# each file's path, so a new file joins one batch and leaves every other batch as it was
# (CMake's own batching fills batches in order: one new file would shift every later one).
function(larkspire_unity_groups target size)
  _larkspire_unity_sources(${target} units)
  list(LENGTH units count)
  math(EXPR groups "(${count} + ${size} - 1) / ${size}")
  if(groups LESS 1)
    return()
  endif()
  foreach(source IN LISTS units)
    # A using-directive at file scope would reach into every later file of its batch:
    # such a file is compiled on its own (the project's own namespaces excepted).
    file(STRINGS "${source}" directives REGEX "^using namespace ")
    list(FILTER directives EXCLUDE REGEX "^using namespace (larkspire|larkspire::test|std::[a-z_:]*literals) *;")
    if(directives)
      continue()
    endif()
    file(RELATIVE_PATH key "${CMAKE_SOURCE_DIR}" "${source}")
    string(MD5 hash "${key}")
    string(SUBSTRING "${hash}" 0 7 hash)
    math(EXPR group "0x${hash} % ${groups}")
    set_property(SOURCE "${source}" TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${target}_${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Both of the above for a target, when unity builds are on.
function(larkspire_unity target)
  if(LARKSPIRE_UNITY_BUILD)
    larkspire_check_unity_names(${target})
    larkspire_unity_groups(${target} ${LARKSPIRE_UNITY_BATCH})
  endif()
endfunction()
