/*
 * Adds a target only if no equal string is listed, and removes by the same exact, case-sensitive
 * match.
 */
#include "model/BackgroundPage.h"

#include <algorithm>

bool CBackgroundPage::AddTarget(const std::string& target)
{
    if (std::find(m_targets.begin(), m_targets.end(), target) != m_targets.end())
        return false;
    m_targets.push_back(target);
    return true;
}

void CBackgroundPage::RemoveTarget(const std::string& target)
{
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), target), m_targets.end());
}
