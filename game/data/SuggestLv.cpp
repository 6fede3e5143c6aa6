/*
 * Copies the two suggested grades into their read-only fields, unchecked.
 */
#include "game/data/SuggestLv.h"

SuggestLv::SuggestLv(int obj1_lv, int obj2_lv) : m_Obj1_lv(obj1_lv), m_Obj2_lv(obj2_lv) {}
