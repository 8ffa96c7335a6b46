# How the layers of DESIGN.md become libraries whose include paths hold only what each may use.
#
# A library's headers are included by their path below a root ("engine/base/Node.h" below the
# repository, "state/MainManager.h" below Classes/), so a root on an include path would show
# every folder under it. Instead each library gets a folder of the build tree that holds links to
# its own folders (or single headers) only; linking a library is what makes its folder visible.
# An include of anything else is "No such file or directory".

# tevalon_expose(TARGET [NAME NAME] [ROOT DIR] [SCOPE PUBLIC|INTERFACE|PRIVATE] PATHS PATH...)
# Links each PATH (a folder or a file below ROOT, the repository by default) into the build
# tree's include/NAME/ (NAME is TARGET unless given) at the same relative path, and puts that
# folder on TARGET's include path.
function(tevalon_expose target)
  cmake_parse_arguments(E "" "NAME;ROOT;SCOPE" "PATHS" ${ARGN})
  if(NOT E_NAME)
    set(E_NAME ${target})
  endif()
  if(NOT E_ROOT)
    set(E_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  if(NOT E_SCOPE)
    set(E_SCOPE PUBLIC)
  endif()
  set(dir ${PROJECT_BINARY_DIR}/include/${E_NAME})
  # Only the links go; what they point at stays.
  file(REMOVE_RECURSE ${dir})
  foreach(path ${E_PATHS})
    if(NOT EXISTS ${E_ROOT}/${path})
      message(FATAL_ERROR "tevalon_expose(${target}): ${E_ROOT}/${path} does not exist")
    endif()
    get_filename_component(parent ${dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${E_ROOT}/${path} ${dir}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${E_SCOPE} ${dir})
endfunction()
