#pragma once

// Reports a change only when a value has moved by at least the margin since the last report.
struct ValueInterpolater {
    float m_value = 0.f;
    float m_margin = 1.f;

    ValueInterpolater() = default;
    ValueInterpolater(float value, float margin) : m_value(value), m_margin(margin) {}

    // Moves the kept value one margin towards `value` when it is at least a margin away.
    void Execute(float value, bool& hasReached) {
        hasReached = false;
        if (value >= m_value + m_margin) {
            m_value += m_margin;
            hasReached = true;
        } else if (value <= m_value - m_margin) {
            m_value -= m_margin;
            hasReached = true;
        }
    }
    void UpdateMargin(float margin) { m_margin = margin; }
};
