#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace ke {
class Action;
class Sprite;
}  // namespace ke

// A hit-point bar of two pictures: the background centred on the node, and the foreground
// growing from the bar's left edge as far as the value shown. Callers set the background, then
// the foreground, then the total, then the current value.
class HpProgress : public ke::Node {
  public:
    static HpProgress* create();
    bool init() override;

    virtual float getStartProgress() const { return m_startProgress; }
    virtual void setStartProgress(float progress) { m_startProgress = progress; }
    virtual float getEndProgress() const { return m_endProgress; }
    virtual void setEndProgress(float progress) { m_endProgress = progress; }

    void setBackgroundTexture(const char* file);
    void setForegroundTexture(const char* file);
    // Both do nothing until a foreground exists.
    void setTotalProgress(float total);
    void setCurrentProgress(float value);
    float getCurrentProgress() const { return m_currentProgress; }
    float getTotalProgress() const { return m_totalProgress; }

    void setForegroundTextureRect(const ke::Rect& rect);
    void moveForeground(ke::Action* action);
    // Runs the action on the background and a copy of it on the foreground.
    void move(ke::Action* action);

    ke::Sprite* getBackground() const { return m_background; }
    ke::Sprite* getForeground() const { return m_foreground; }

  private:
    HpProgress() = default;

    float m_startProgress = 0.0f;
    float m_endProgress = 1.0f;
    ke::Sprite* m_background = nullptr;
    ke::Sprite* m_foreground = nullptr;
    float m_totalProgress = 0.0f;
    float m_currentProgress = 0.0f;
    float m_unitWidth = 1.0f;
};
