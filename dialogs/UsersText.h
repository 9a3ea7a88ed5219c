#pragma once
#include <QString>
#include <QStringList>

class CTag;

// How a removal question names what still uses a record.

// The first few names, then how many more: "Speak \"Hi.\", Act \"Wave\",
// Move to \"door\" and 2 more".
QString FirstFewOf(const QStringList& names);

// An element as the problems list names it, with the agent that carries
// it when it has one: "Move to \"door\" by Anna".
QString ElementUserName(const CTag& element);
