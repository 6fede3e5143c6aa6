#pragma once

// The calls the host application makes into the game, under the names the host looks them up by.
// All of them run on the main thread.
extern "C" {

// The player has logged in: `uid` is theirs, `document` their cloud save's text ("" or null when they
// have none yet). The id is stored first, so that every upload from then on carries it.
void Java_com_core_JniCall_loginSuccess(int uid, const char* document);
void Java_com_core_JniCall_loginOut();
// The host's own X button and number buttons, delivered as remote-control keys.
void Java_com_morvik_kelvane_KelvaneDefensive_clickX();
void Java_com_morvik_kelvane_KelvaneDefensive_clickNumber(int number);
void Java_com_morvik_kelvane_KelvaneDefensive_nativeExit();
const char* Java_com_morvik_kelvane_KelvaneDefensive_nativeGetString();
}
