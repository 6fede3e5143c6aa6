#pragma once

// A read-only property of a data record: the field m_Name and its getter getName().
#define DATA_PROPERTY(Type, Name) \
  public:                         \
    Type get##Name() const {      \
        return m_##Name;          \
    }                             \
                                  \
  private:                        \
    Type m_##Name {}
