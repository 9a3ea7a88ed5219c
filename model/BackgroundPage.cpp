/*
 * Keeps a page's targets unique and in first-added order.
 */
#include "model/BackgroundPage.h"

#include <algorithm>

void CBackgroundPage::AddTarget(const std::string& target)
{
    if (std::find(m_targets.begin(), m_targets.end(), target) == m_targets.end())
        m_targets.push_back(target);
}
