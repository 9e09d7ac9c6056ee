# The Switch Port Information view and its data manager, through the stand-in host: bridgeconf.so
# loaded and driven as the host program does, against the sample port agent.
sk_add_test(bridgeconf_portinfo_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PortInfoHost.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PortInfoReadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PortInfoFormatTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PortInfoViewTest.cpp
  LIBS skgui skmgmt agent panelutil win32)
add_dependencies(bridgeconf_portinfo_tests bridgeconf)

# The sample port bridge through the host program.
if(TARGET stellwark_core)
  sk_add_test(bridgeconf_portinfo_sample_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/PortInfoSampleTest.cpp
              LIBS stellwark_core)
  add_dependencies(bridgeconf_portinfo_sample_tests bridgeconf)
endif()
