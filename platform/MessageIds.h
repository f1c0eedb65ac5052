#pragma once
// Numbers of the program's own window messages. One number can mean
// different messages between different windows: a receiver reads a number
// only as one of its own messages.
#include "platform/Messages.h"

// The standard notification the controls send their page (wParam = the
// control id) and the key codes a page reads in WM_FOCUS_NEXT_EDIT.
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;

// Command engine to the view.
inline constexpr unsigned WM_PRESET_DATA_READ = WM_USER + 110;
inline constexpr unsigned WM_ALL_PRESETS_RECEIVED = WM_USER + 111;
inline constexpr unsigned WM_SYSTEM_DATA_READ = WM_USER + 112;
inline constexpr unsigned WM_INPUT_SOURCE_REPORT = WM_USER + 113;
// Nothing sends these two; the view answers them all the same.
inline constexpr unsigned WM_EFFECT_DATA_READ = WM_USER + 119;
inline constexpr unsigned WM_USER_120 = WM_USER + 120;
inline constexpr unsigned WM_TRANSFER_DONE = WM_USER + 150;
inline constexpr unsigned WM_UPDATE_FINISHED = WM_USER + 151;

// Link state to the view.
inline constexpr unsigned WM_NET_RETRY = WM_USER + 153;
inline constexpr unsigned WM_LINK_FAILED = WM_USER + 154;
inline constexpr unsigned WM_USB_RECONNECT = WM_USER + 155;
inline constexpr unsigned WM_INIT_LINK = WM_USER + 156;
inline constexpr unsigned WM_STOP_PING = WM_USER + 157;
inline constexpr unsigned WM_UPDATE_NET_LOST = WM_USER + 158;

// Device replies and the change scan to the view.
inline constexpr unsigned WM_DEVICE_NEEDS_UPDATE = WM_USER + 160;
inline constexpr unsigned WM_DEVICE_VERSION = WM_USER + 161;
inline constexpr unsigned WM_PRESET_NAME_CHANGED = WM_USER + 162;

// Update-wait thread to the update dialog.
inline constexpr unsigned WM_UPDATE_WAIT_RESULT = WM_USER + 200;

inline constexpr unsigned WM_RESET_NET_DEFAULTS = WM_USER + 300;
inline constexpr unsigned WM_SHOW_MIXER_PAGE = WM_USER + 301;
inline constexpr unsigned WM_DEVICE_REACHABLE = WM_USER + 500;
inline constexpr unsigned WM_PRESET_FILE_LOADED = WM_USER + 501;
inline constexpr unsigned WM_INPUT_SOURCE_APPLY = WM_USER + 600;
// The mixer page's way back: the view shows the output page.
inline constexpr unsigned WM_SHOW_OUTPUT_PAGE = WM_USER + 303;

// Output page and its fader strips.
inline constexpr unsigned WM_SELECT_OUTPUT = WM_USER + 200;
inline constexpr unsigned WM_LINK_LR = WM_USER + 201;
inline constexpr unsigned WM_ASSIGN_ROLE = WM_USER + 203;
inline constexpr unsigned WM_COPY_CHANNEL = WM_USER + 204;
inline constexpr unsigned WM_PASTE_CHANNEL = WM_USER + 205;
// Enter in a page's edit: wParam = the edit's control id.
inline constexpr unsigned WM_EDIT_COMMIT = WM_USER + 701;

// Controls to their parents.
// The response graph: a band changed (wParam band, lParam channel code),
// and the graph lost the keyboard focus.
inline constexpr unsigned WM_GRAPH_CHANGED = WM_USER + 100;
inline constexpr unsigned WM_GRAPH_KILLFOCUS = WM_USER + 101;
inline constexpr unsigned WM_HOVER_FOCUS = WM_USER + 602;
inline constexpr unsigned WM_FOCUS_NEXT_EDIT = WM_USER + 700;
inline constexpr unsigned WM_FOCUS_EDIT = WM_USER + 701;
inline constexpr unsigned WM_COMBOBTN_SELCHANGE = WM_USER + 802;
inline constexpr unsigned WM_SLIDERDLG_CHANGED = WM_USER + 1002;
inline constexpr unsigned WM_DELAY_STEP = WM_USER + 1100;
inline constexpr unsigned WM_FILE_DATA_ERROR = WM_USER + 1102;
inline constexpr unsigned WM_SLIDER_CHANGING = WM_USER + 9425;
inline constexpr unsigned WM_SLIDER_CHANGED = WM_USER + 9426;

// The input page, its selector strip and the mixer page.
// Selector strip to the page: wParam 0, lParam the channel.
inline constexpr unsigned WM_SELECT_MUSIC_CHANNEL = WM_USER + 401;
// Between the input page and the mixer page: wParam the EQ-disable byte
// before the change, lParam the channel before the change.
inline constexpr unsigned WM_SYNC_MUSIC_CHANNEL = WM_USER + 601;
