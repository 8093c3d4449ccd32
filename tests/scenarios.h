#pragma once

#include "image_numbers.h"
#include "screen_state.h"

#include <QList>

#include <cstdint>

// The screen after a step, stated from the rules. Unsolved rows fill both
// lists in their displayed order.
struct ExpectedScreen
{
    QList<int> solvedRows = {};
    QString selectedName = {};
    QString selectedTerm = {};
    int coin = EmptyImage;
    int banknote = HundredDollarNote;
    bool banknoteVisible = false;
    bool taskTextVisible = true;
    QString status = QStringLiteral("президент, партия, мандат");
    int nameIndex = 0;
    int termIndex = -1;
};

enum class Action { SelectName, SelectTerm, PressClear };

struct ScenarioStep
{
    Action action;
    QString text; // the item to select; unused for PressClear
    ExpectedScreen expected;
};

struct Scenario
{
    const char *name;
    QList<ScenarioStep> steps;
};

// The screen right after start-up.
ExpectedScreen FirstScreen();

const QList<Scenario> &Scenarios();

// Qt Test data rows, one per scenario, in a column "scenario" of indices.
void AddScenarioRows();

// Runs the steps; returns a description of the first difference, or empty.
QString RunScenario(QuizDriver &driver, const Scenario &scenario);

// Compares one screen with its expectation; empty when they agree.
QString DescribeDifference(const ScreenState &actual, const ExpectedScreen &expected);

// Plays all 36 pairs in an order drawn from the seed, with wrong pairs and
// term-first selections mixed in; returns the first fault found, or empty.
QString PlayFullGame(QuizDriver &driver, std::uint32_t seed);
