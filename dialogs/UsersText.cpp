/*
 * Builds the wording for questions about records still in use: a shortened list of names, and an
 * element's description with its agent.
 */
#include "dialogs/UsersText.h"

#include <QCoreApplication>

#include "editing/ByteText.h"
#include "model/AgentSystem.h"
#include "model/ElementKinds.h"
#include "problems/ScriptProblems.h"

namespace {

// Enough to find the first ones on the canvas without a wall of text.
constexpr int kShownUsers = 3;

}  // namespace

QString FirstFewOf(const QStringList& names)
{
    const QString shown = names.mid(0, kShownUsers).join(QStringLiteral(", "));
    // Three names or fewer are given in full, and none gives an empty string; with five, two are
    // left to count.
    if (names.size() <= kShownUsers)
        return shown;
    return QCoreApplication::translate("UsersText", "%1 and %2 more")
        .arg(shown)
        .arg(names.size() - kShownUsers);
}

QString ElementUserName(const CTag& element)
{
    const QString name = TextFromBytes(DescribeElement(element));
    const CAgentSystem* agent = AgentOf(element);
    if (!agent)
        return name;
    return QCoreApplication::translate("UsersText", "%1 by %2").arg(name, TextFromBytes(agent->m_strId));
}
