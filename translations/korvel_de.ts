<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutDlg</name>
    <message>
        <location filename="../dialogs/AboutDlg.ui" line="+9"/>
        <source>About Korvel</source>
        <translation>Über Korvel</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Korvel Version 1.0</source>
        <translation>Korvel Version 1.0</translation>
    </message>
</context>
<context>
    <name>ActDlg</name>
    <message>
        <location filename="../dialogs/ActDlg.ui" line="+14"/>
        <source>Act Settings</source>
        <translation>Einstellungen der Animation</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Agent:</source>
        <translation>Agent:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Action:</source>
        <translation>Aktion:</translation>
    </message>
</context>
<context>
    <name>ActionKind</name>
    <message>
        <location filename="../ui/ModeCursors.cpp" line="+71"/>
        <source>Speak</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Think</source>
        <translation>Denken</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Emotion</source>
        <translation>Gefühl</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Act</source>
        <translation>Animation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Execute</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wait</source>
        <translation>Warten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Label</source>
        <translation>Marke</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go to</source>
        <translation>Sprung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Consult</source>
        <translation>Abfrage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parallel</source>
        <translation>Parallel</translation>
    </message>
</context>
<context>
    <name>AddAgentDlg</name>
    <message>
        <location filename="../dialogs/AddAgentDlg.ui" line="+9"/>
        <source>Add New Agent</source>
        <translation>Neuen Agenten hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Agent &amp;System:</source>
        <translation>Agenten&amp;system:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Add Agent</source>
        <translation>Agent hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AddNewActionDlg</name>
    <message>
        <location filename="../dialogs/AddNewActionDlg.ui" line="+14"/>
        <source>Add New Action</source>
        <translation>Neue Aktion hinzufügen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Add Speak</source>
        <translation>Sprechen hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Think</source>
        <translation>Denken hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Move</source>
        <translation>Bewegung hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Emotion</source>
        <translation>Gefühl hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Act</source>
        <translation>Animation hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Execute</source>
        <translation>Ausführung hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Wait</source>
        <translation>Warten hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Pause</source>
        <translation>Pause hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Label</source>
        <translation>Marke hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Go to</source>
        <translation>Sprung hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Consult</source>
        <translation>Abfrage hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Parallel</source>
        <translation>Parallele hinzufügen</translation>
    </message>
</context>
<context>
    <name>AddSpotDlg</name>
    <message>
        <location filename="../dialogs/AddSpotDlg.ui" line="+13"/>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;X:</source>
        <translation>&amp;X:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Y:</source>
        <translation>&amp;Y:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>AddVariableTextDlg</name>
    <message>
        <location filename="../dialogs/AddVariableTextDlg.ui" line="+14"/>
        <source>Add Variable Text</source>
        <translation>Variablentext hinzufügen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Select Target Variable:</source>
        <translation>Zielvariable wählen:</translation>
    </message>
</context>
<context>
    <name>AgentCharacterPanel</name>
    <message>
        <location filename="../dialogs/AgentCharacterPanel.ui" line="+12"/>
        <source>&amp;Character:</source>
        <translation>&amp;Figur:</translation>
    </message>
</context>
<context>
    <name>AgentListDlg</name>
    <message>
        <location filename="../dialogs/AgentListDlg.ui" line="+9"/>
        <source>Agent List</source>
        <translation>Agentenliste</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Agent System:</source>
        <translation>Agentensystem:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Voice:</source>
        <translation>&amp;Stimme:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Personality:</source>
        <translation>Persönlichkeit:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Disagreeable</source>
        <translation>Unumgänglich</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Personality: disagreeable to agreeable</source>
        <translation>Persönlichkeit: unumgänglich bis umgänglich</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Agreeable</source>
        <translation>Umgänglich</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Calm</source>
        <translation>Ruhig</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Personality: calm to active</source>
        <translation>Persönlichkeit: ruhig bis aktiv</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Initial Position:</source>
        <translation>Anfangsposition:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;X:</source>
        <translation>&amp;X:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Y:</source>
        <translation>&amp;Y:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>&amp;Add New Agent</source>
        <translation>Neuen &amp;Agenten hinzufügen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Re&amp;name…</source>
        <translation>&amp;Umbenennen…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AgentUnusablePanel</name>
    <message>
        <location filename="../dialogs/AgentUnusablePanel.ui" line="+12"/>
        <source>No Yet Usable!</source>
        <translation>Noch nicht verwendbar!</translation>
    </message>
</context>
<context>
    <name>BackgroundPageListDlg</name>
    <message>
        <location filename="../dialogs/BackgroundPageListDlg.ui" line="+9"/>
        <source>Background Page List</source>
        <translation>Liste der Hintergrundseiten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>List of defined &amp;pages:</source>
        <translation>Liste der definierten &amp;Seiten:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>List of target for current page:</source>
        <translation>Liste der Ziele der aktuellen Seite:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>List of defined pages</source>
        <translation>Liste der definierten Seiten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>List of target for current page</source>
        <translation>Liste der Ziele der aktuellen Seite</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>New page name</source>
        <translation>Neuer Seitenname</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Add Page</source>
        <translation>Seite &amp;hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Re&amp;name Page…</source>
        <translation>Seite &amp;umbenennen…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Remove Page</source>
        <translation>Seite &amp;entfernen</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CAddSpotDlg</name>
    <message>
        <location filename="../dialogs/AddSpotDlg.cpp" line="+42"/>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
</context>
<context>
    <name>CAgentListDlg</name>
    <message>
        <location filename="../dialogs/AgentListDlg.cpp" line="+173"/>
        <source>Rename Agent</source>
        <translation>Agent umbenennen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>1 element</source>
        <translation>1 Element</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 elements</source>
        <translation>%1 Elemente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The agent &quot;%1&quot; is used by %2: %3. Remove it anyway? The elements lose it and are marked in error, and it leaves every stage.</source>
        <translation>Der Agent „%1“ wird von %2 verwendet: %3. Trotzdem entfernen? Die Elemente verlieren ihn und werden als fehlerhaft markiert, und er verlässt jede Bühne.</translation>
    </message>
</context>
<context>
    <name>CAutosave</name>
    <message>
        <location filename="../editing/Autosave.cpp" line="+175"/>
        <source>No recovery copy can be written into &quot;%1&quot;.</source>
        <translation>In „%1“ kann keine Wiederherstellungskopie geschrieben werden.</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+15"/>
        <source>There is not enough memory for a recovery copy.</source>
        <translation>Für eine Wiederherstellungskopie reicht der Speicher nicht.</translation>
    </message>
</context>
<context>
    <name>CBackgroundPageListDlg</name>
    <message>
        <location filename="../dialogs/BackgroundPageListDlg.cpp" line="+74"/>
        <source>Not saved until an element shows it.</source>
        <translation>Wird erst gespeichert, wenn ein Element sie zeigt.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>An element of the script shows this page, so it cannot be removed.</source>
        <translation>Ein Element des Skripts zeigt diese Seite, daher kann sie nicht entfernt werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 elements of the script show this page, so it cannot be removed.</source>
        <translation>%1 Elemente des Skripts zeigen diese Seite, daher kann sie nicht entfernt werden.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Remove the page &quot;%1&quot;?</source>
        <translation>Die Seite „%1“ entfernen?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Rename Page</source>
        <translation>Seite umbenennen</translation>
    </message>
</context>
<context>
    <name>CCanvasAccessible</name>
    <message>
        <location filename="../ui/CanvasAccessible.cpp" line="+25"/>
        <source>box %1 of %2 %3</source>
        <translation>Kasten %1 von %2 %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>in the test for %1 of the %2 that is %3</source>
        <translation>im Test auf %1 der %2, die %3 ist</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>in branch %1 of %2 of the %3 that is %4</source>
        <translation>im Zweig %1 von %2 der %3, die %4 ist</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>of the main sequence</source>
        <translation>der Hauptfolge</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Script canvas</source>
        <translation>Zeichenfläche des Skripts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The script&apos;s boxes; the arrow keys move the selection.</source>
        <translation>Die Kästen des Skripts; die Pfeiltasten bewegen die Auswahl.</translation>
    </message>
</context>
<context>
    <name>CCanvasContextMenu</name>
    <message>
        <location filename="../ui/CanvasContextMenu.cpp" line="+142"/>
        <source>Add New &amp;Action...</source>
        <translation>Neue &amp;Aktion hinzufügen...</translation>
    </message>
</context>
<context>
    <name>CCanvasEditing</name>
    <message>
        <location filename="../ui/CanvasEditing.cpp" line="+130"/>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+39"/>
        <location line="+29"/>
        <source>The clipboard holds no boxes.</source>
        <translation>Die Zwischenablage enthält keine Kästen.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>The clipboard&apos;s text is not XALO that can be pasted: %1</source>
        <translation>Der Text der Zwischenablage ist kein XALO, das eingefügt werden kann: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>&quot;%1&quot; is the label of %2 go-to(s). Remove it? The go-tos stay and are marked in error.</source>
        <translation>„%1“ ist die Marke von %2 Sprung/Sprüngen. Entfernen? Die Sprünge bleiben und werden als fehlerhaft markiert.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Remove Label</source>
        <translation>Marke entfernen</translation>
    </message>
</context>
<context>
    <name>CConsultDlg</name>
    <message>
        <location filename="../dialogs/ConsultDlg.cpp" line="+17"/>
        <source>TEST: %1 (%2)</source>
        <translation>TEST: %1 (%2)</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ARE YOU SURE YOU WANT TO REMOVE IT?</source>
        <translation>WOLLEN SIE ES WIRKLICH ENTFERNEN?</translation>
    </message>
</context>
<context>
    <name>CFindBar</name>
    <message>
        <location filename="../ui/FindBar.cpp" line="+270"/>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Box %1 of %2 (%3)</source>
        <translation>Kasten %1 von %2 (%3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Replace All</source>
        <translation>Alle ersetzen</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Its characters cannot be kept beside the text&apos;s own.</source>
        <translation>Seine Zeichen können nicht neben denen des Textes stehen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nothing was replaced. %1 would read &quot;%2&quot;: %3</source>
        <translation>Nichts wurde ersetzt. %1 würde „%2“ lauten: %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nothing to replace here: the label a go-to jumps to is changed where it is kept.</source>
        <translation>Hier gibt es nichts zu ersetzen: die Marke, zu der ein Sprung führt, wird dort geändert, wo sie steht.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nothing was replaced. A label would read &quot;%1&quot;: already used</source>
        <translation>Nichts wurde ersetzt. Eine Marke würde „%1“ lauten: bereits vergeben</translation>
    </message>
</context>
<context>
    <name>CKorvelApp</name>
    <message>
        <location filename="../ui/KorvelApp.cpp" line="+86"/>
        <source>No web browser could be started to show the user guide. It is at: %1</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um das Benutzerhandbuch zu zeigen. Es liegt hier: %1</translation>
    </message>
    <message>
        <location line="+204"/>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location line="+142"/>
        <source>There is not enough memory to open &quot;%1&quot;. The open script is kept.</source>
        <translation>Der Speicher reicht nicht, um „%1“ zu öffnen. Das offene Skript bleibt erhalten.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>The original cannot be kept as &quot;%1&quot;, so it was not replaced.</source>
        <translation>Das Original kann nicht als „%1“ behalten werden, daher wurde es nicht ersetzt.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>The user guide &quot;%1&quot; cannot be shown.</source>
        <translation>Das Benutzerhandbuch „%1“ kann nicht gezeigt werden.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The presentation is not written into the root folder. Save the script in a folder of its own first.</source>
        <translation>Die Präsentation wird nicht in den Wurzelordner geschrieben. Speichern Sie das Skript zuerst in einem eigenen Ordner.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The presentation cannot be shown: %1</source>
        <translation>Die Präsentation kann nicht gezeigt werden: %1</translation>
    </message>
</context>
<context>
    <name>CKorvelView</name>
    <message>
        <location filename="../ui/KorvelView.cpp" line="+415"/>
        <source>Release to remove</source>
        <translation>Zum Entfernen loslassen</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <location filename="../ui/MainFrame.cpp" line="+66"/>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CAP</source>
        <translation>UF</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SCRL</source>
        <translation>RF</translation>
    </message>
    <message>
        <location filename="../ui/CommandTable.cpp" line="+12"/>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Create a new document</source>
        <translation>Ein neues Dokument anlegen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open an existing document</source>
        <translation>Ein vorhandenes Dokument öffnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Close the active document</source>
        <translation>Das aktive Dokument schließen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save the active document</source>
        <translation>Das aktive Dokument speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save the active document with a new name</source>
        <translation>Das aktive Dokument unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export Picture...</source>
        <translation>Bild e&amp;xportieren...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write the canvas&apos;s picture of the whole script as a PNG or SVG file</source>
        <translation>Das Bild der Zeichenfläche vom ganzen Skript als PNG- oder SVG-Datei schreiben</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Print the active document</source>
        <translation>Das aktive Dokument drucken</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open this document</source>
        <translation>Dieses Dokument öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit the application; prompts to save documents</source>
        <translation>Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Undo the last action</source>
        <translation>Die letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Redo the last undone action</source>
        <translation>Die zuletzt rückgängig gemachte Aktion wiederholen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cut the selection and put it on the Clipboard</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy the selection and put it on the Clipboard</source>
        <translation>Die Auswahl kopieren und in die Zwischenablage legen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Insert Clipboard contents</source>
        <translation>Den Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Duplicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Insert a copy of the selection after it</source>
        <translation>Eine Kopie der Auswahl dahinter einfügen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Remove the selection</source>
        <translation>Die Auswahl entfernen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit the settings of the selected box</source>
        <translation>Die Einstellungen des ausgewählten Kastens bearbeiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Go to Label</source>
        <translation>Zur &amp;Marke gehen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select the label this go-to jumps to</source>
        <translation>Die Marke auswählen, zu der dieser Sprung führt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go to Label</source>
        <translation>Zur Marke gehen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find and replace texts of the script</source>
        <translation>Texte des Skripts suchen und ersetzen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select the next box that matches</source>
        <translation>Den nächsten passenden Kasten auswählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find Pre&amp;vious</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select the previous box that matches</source>
        <translation>Den vorigen passenden Kasten auswählen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find Previous</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>Agent Manager</source>
        <translation>Agentenverwaltung</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Manage the agents of the script</source>
        <translation>Die Agenten des Skripts verwalten</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Background Manager</source>
        <translation>Hintergrundverwaltung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Manage the background pages of the script</source>
        <translation>Die Hintergrundseiten des Skripts verwalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Action</source>
        <translation>Neue Aktion</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Set up a new action</source>
        <translation>Eine neue Aktion einrichten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Waiting</source>
        <translation>Neues Warten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Set up a new wait</source>
        <translation>Ein neues Warten einrichten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Branch</source>
        <translation>Neue Verzweigung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Set up a new branch</source>
        <translation>Eine neue Verzweigung einrichten</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>New Parallelism</source>
        <translation>Neue Parallele</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Set up a new parallelism</source>
        <translation>Eine neue Parallele einrichten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Toolbar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show or hide the toolbar</source>
        <translation>Die Werkzeugleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Toggle Toolbar</source>
        <translation>Werkzeugleiste umschalten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Status Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show or hide the status bar</source>
        <translation>Die Statusleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Toggle Status Bar</source>
        <translation>Statusleiste umschalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Information</source>
        <translation>&amp;Informationen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show or hide the information panel</source>
        <translation>Die Informationsleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Problems</source>
        <translation>&amp;Probleme</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show or hide the list of what will break or surprise the presentation</source>
        <translation>Die Liste dessen ein- oder ausblenden, was die Präsentation stören oder überraschen wird</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>S&amp;peech</source>
        <translation>S&amp;prachausgabe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Let the preview&apos;s figures be heard through the system&apos;s speech synthesis</source>
        <translation>Die Figuren der Vorschau über die Sprachausgabe des Systems hörbar machen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Speech</source>
        <translation>Sprachausgabe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Box &amp;Contents</source>
        <translation>Kasten&amp;inhalte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show a line of each box&apos;s content on the canvas</source>
        <translation>Eine Zeile vom Inhalt jedes Kastens auf der Zeichenfläche zeigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Box Contents</source>
        <translation>Kasteninhalte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zoom &amp;In</source>
        <translation>&amp;Vergrößern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show the canvas larger</source>
        <translation>Die Zeichenfläche größer zeigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show the canvas smaller</source>
        <translation>Die Zeichenfläche kleiner zeigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Actual Size</source>
        <translation>&amp;Originalgröße</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show the canvas at its actual size</source>
        <translation>Die Zeichenfläche in Originalgröße zeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>O&amp;verview</source>
        <translation>Über&amp;sicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show or hide the whole script in small, with the part in view framed</source>
        <translation>Das ganze Skript verkleinert ein- oder ausblenden, mit dem sichtbaren Teil umrahmt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A&amp;ppearance</source>
        <translation>&amp;Erscheinungsbild</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Choose the editor&apos;s colours</source>
        <translation>Die Farben des Editors wählen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use the desktop theme&apos;s colours</source>
        <translation>Die Farben des Desktop-Designs verwenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>System Colours</source>
        <translation>Systemfarben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use light colours</source>
        <translation>Helle Farben verwenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Light Colours</source>
        <translation>Helle Farben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Use dark colours</source>
        <translation>Dunkle Farben verwenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Dark Colours</source>
        <translation>Dunkle Farben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;About Korvel...</source>
        <translation>Ü&amp;ber Korvel...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display program information and version number</source>
        <translation>Programminformationen und Versionsnummer anzeigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;User Guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open the user guide in the web browser</source>
        <translation>Das Benutzerhandbuch im Webbrowser öffnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Repaint</source>
        <translation>Neu zeichnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Redraw the script</source>
        <translation>Das Skript neu zeichnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spot Manager</source>
        <translation>Ortsverwaltung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Manage the spots of the script</source>
        <translation>Die Orte des Skripts verwalten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Spots</source>
        <translation>Orte</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>XALO Text</source>
        <translation>XALO-Text</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show the script as XALO text, or go back to the drawing</source>
        <translation>Das Skript als XALO-Text zeigen oder zur Zeichnung zurückkehren</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Convert the script into a presentation</source>
        <translation>Das Skript in eine Präsentation umwandeln</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Leave the presentation and go back to the editor</source>
        <translation>Die Präsentation verlassen und zum Editor zurückkehren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Back to Editor</source>
        <translation>Zurück zum Editor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Refresh the screen</source>
        <translation>Den Bildschirm aktualisieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Convert and &amp;Preview</source>
        <translation>Umwandeln und &amp;Vorschau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Play the presentation from its start, or generate it again while it plays</source>
        <translation>Die Präsentation von Anfang an abspielen oder sie während des Abspielens neu erzeugen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Convert and Preview</source>
        <translation>Umwandeln und Vorschau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preview from &amp;Here</source>
        <translation>Vorschau ab &amp;hier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Play the presentation from the selected element</source>
        <translation>Die Präsentation ab dem ausgewählten Element abspielen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Preview from Here</source>
        <translation>Vorschau ab hier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Live Preview</source>
        <translation>&amp;Live-Vorschau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Play the presentation again from each element edited while it plays</source>
        <translation>Die Präsentation während des Abspielens ab jedem bearbeiteten Element neu abspielen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Live Preview</source>
        <translation>Live-Vorschau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Page &amp;Variables</source>
        <translation>Seiten&amp;variablen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show or hide the page variables the script reads, with their values in the page</source>
        <translation>Die Seitenvariablen, die das Skript liest, mit ihren Werten in der Seite ein- oder ausblenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page Variables</source>
        <translation>Seitenvariablen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Set how often a recovery copy is written and whether saving keeps the previous version</source>
        <translation>Festlegen, wie oft eine Wiederherstellungskopie geschrieben wird und ob beim Speichern die vorige Version erhalten bleibt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Run Script...</source>
        <translation>Skript &amp;ausführen...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Run a script of your own on the open script, as one undo step</source>
        <translation>Ein eigenes Skript auf das offene Skript anwenden, als ein Rückgängig-Schritt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Run Script</source>
        <translation>Skript ausführen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next Pane</source>
        <translation>Nächster Bereich</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Switch to the next window pane</source>
        <translation>Zum nächsten Fensterbereich wechseln</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Previous Pane</source>
        <translation>Voriger Bereich</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Switch back to the previous window pane</source>
        <translation>Zum vorigen Fensterbereich zurückwechseln</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>CModePanel</name>
    <message>
        <location filename="../ui/ModePanel.cpp" line="+104"/>
        <source>%1 mode (%2)</source>
        <translation>Modus %1 (%2)</translation>
    </message>
</context>
<context>
    <name>CNewValueDlg</name>
    <message>
        <location filename="../dialogs/NewValueDlg.cpp" line="+14"/>
        <source>Rename Value</source>
        <translation>Wert umbenennen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This consult already has the value &quot;%1&quot;.</source>
        <translation>Diese Abfrage hat den Wert „%1“ bereits.</translation>
    </message>
</context>
<context>
    <name>CPageErrorBar</name>
    <message>
        <location filename="../ui/PageErrorBar.cpp" line="+23"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Page error: %1</source>
        <translation>Seitenfehler: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page error in %1: %2</source>
        <translation>Seitenfehler in %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (%1 errors)</source>
        <translation> (%1 Fehler)</translation>
    </message>
</context>
<context>
    <name>CPageVariablesPanel</name>
    <message>
        <location filename="../ui/PageVariablesPanel.cpp" line="+100"/>
        <source>The script reads no page variable.</source>
        <translation>Das Skript liest keine Seitenvariable.</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n variable(s) read by the script</source>
        <translation>
            <numerusform>%n Variable vom Skript gelesen</numerusform>
            <numerusform>%n Variablen vom Skript gelesen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CParDlg</name>
    <message>
        <location filename="../dialogs/ParDlg.cpp" line="+12"/>
        <source>Seq (%1)</source>
        <translation>Folge (%1)</translation>
    </message>
</context>
<context>
    <name>CPastePlan</name>
    <message>
        <location filename="../editing/ClipboardFragment.cpp" line="+240"/>
        <source>the agent %1</source>
        <translation>den Agenten %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the agents %1</source>
        <translation>die Agenten %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the page %1</source>
        <translation>die Seite %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the pages %1</source>
        <translation>die Seiten %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the spot %1</source>
        <translation>den Ort %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the spots %1</source>
        <translation>die Orte %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Add %1 to this script?</source>
        <translation>Dem Skript %1 hinzufügen?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot paste labels or go-tos here: they stand only in a plain sequence.</source>
        <translation>Marken und Sprünge können hier nicht eingefügt werden: sie stehen nur in einer einfachen Folge.</translation>
    </message>
</context>
<context>
    <name>CPreviewSession</name>
    <message>
        <location filename="../ui/PreviewSession.cpp" line="+89"/>
        <source>Page Variables</source>
        <translation>Seitenvariablen</translation>
    </message>
    <message>
        <location line="+89"/>
        <location line="+77"/>
        <source>Korvel</source>
        <translation>Korvel</translation>
    </message>
    <message>
        <location line="-76"/>
        <source>The presentation cannot be shown: %1</source>
        <translation>Die Präsentation kann nicht gezeigt werden: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Presentation</source>
        <translation>Präsentation</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Playing from %1</source>
        <translation>Spielt ab %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Playing from the start</source>
        <translation>Spielt von Anfang an</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Presentation ended</source>
        <translation>Präsentation beendet</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Playing %1</source>
        <translation>Spielt %1</translation>
    </message>
</context>
<context>
    <name>CProblemsPanel</name>
    <message>
        <location filename="../ui/ProblemsPanel.cpp" line="+120"/>
        <source>No problems</source>
        <translation>Keine Probleme</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1 problem</source>
        <translation>1 Problem</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 problems</source>
        <translation>%1 Probleme</translation>
    </message>
</context>
<context>
    <name>CRecoveryDlg</name>
    <message>
        <location filename="../dialogs/RecoveryDlg.cpp" line="+35"/>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>recovery copy</source>
        <translation>Wiederherstellungskopie</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>%1 is not on the disk: the whole recovery copy is new.</source>
        <translation>%1 ist nicht auf der Festplatte: die ganze Wiederherstellungskopie ist neu.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The recovery copy holds the same text as %1 on the disk.</source>
        <translation>Die Wiederherstellungskopie enthält denselben Text wie %1 auf der Festplatte.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>What the recovery copy of %1 (%2) changes against the file on the disk:</source>
        <translation>Was die Wiederherstellungskopie von %1 (%2) gegenüber der Datei auf der Festplatte ändert:</translation>
    </message>
</context>
<context>
    <name>CScriptTools</name>
    <message>
        <location filename="../ui/ScriptTools.cpp" line="+39"/>
        <source>Script Output</source>
        <translation>Ausgabe des Skripts</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Run %1 on the open script</source>
        <translation>%1 auf das offene Skript anwenden</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Scripts (*.js);;All Files (*)</source>
        <translation>Skripte (*.js);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Running %1...</source>
        <translation>%1 läuft...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Run Script</source>
        <translation>Skript ausführen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1

The script was stopped; its changes are undone.</source>
        <translation>%1

Das Skript wurde angehalten; seine Änderungen sind rückgängig gemacht.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1

The script&apos;s changes are undone.</source>
        <translation>%1

Die Änderungen des Skripts sind rückgängig gemacht.</translation>
    </message>
</context>
<context>
    <name>CSettingsDlg</name>
    <message>
        <location filename="../dialogs/SettingsDlg.cpp" line="+41"/>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Please enter an integer.</source>
        <translation>Bitte geben Sie eine ganze Zahl ein.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Korvel</source>
        <translation>Korvel</translation>
    </message>
</context>
<context>
    <name>CSpeakDlg</name>
    <message>
        <location filename="../dialogs/SpeakDlg.cpp" line="+85"/>
        <source> Settings</source>
        <translation> – Einstellungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Variable texts are not supported: a script file cannot hold one.</source>
        <translation>Variablentexte werden nicht unterstützt: eine Skriptdatei kann keinen enthalten.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>End of the speech</source>
        <translation>Ende der Rede</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Add Pause</source>
        <translation>Pause hinzufügen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>New Balloon</source>
        <translation>Neue Sprechblase</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Korvel</source>
        <translation>Korvel</translation>
    </message>
</context>
<context>
    <name>CSpotManagerDlg</name>
    <message>
        <location filename="../dialogs/SpotManagerDlg.cpp" line="+92"/>
        <source>1 move</source>
        <translation>1 Bewegung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 moves</source>
        <translation>%1 Bewegungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 agent</source>
        <translation>1 Agent</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 agents</source>
        <translation>%1 Agenten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>agent %1</source>
        <translation>Agent %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The spot &quot;%1&quot; is used by %2: %3. Remove it anyway? They keep its position as x and y.</source>
        <translation>Der Ort „%1“ wird von %2 verwendet: %3. Trotzdem entfernen? Sie behalten seine Position als x und y.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Rename Spot</source>
        <translation>Ort umbenennen</translation>
    </message>
</context>
<context>
    <name>CTargetDlg</name>
    <message>
        <location filename="../dialogs/TargetDlg.cpp" line="+15"/>
        <source>Execute Settings</source>
        <translation>Einstellungen der Ausführung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Target to execute:</source>
        <translation>Auszuführendes Ziel:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Wait Settings</source>
        <translation>Einstellungen des Wartens</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Variable:</source>
        <translation>Variable:</translation>
    </message>
</context>
<context>
    <name>CWorkGuard</name>
    <message>
        <location filename="../ui/WorkGuard.cpp" line="+116"/>
        <source>There is not enough memory to recover &quot;%1&quot;.</source>
        <translation>Der Speicher reicht nicht, um „%1“ wiederherzustellen.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The previous version of &quot;%1&quot; could not be kept: %2</source>
        <translation>Die vorige Version von „%1“ konnte nicht behalten werden: %2</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <location filename="../editing/commands/AddAgentCommand.cpp" line="+15"/>
        <source>Add Agent %1</source>
        <translation>Agent %1 hinzufügen</translation>
    </message>
    <message>
        <location filename="../editing/commands/AddPageCommand.cpp" line="+13"/>
        <source>Add Page</source>
        <translation>Seite hinzufügen</translation>
    </message>
    <message>
        <location filename="../editing/commands/AddSpotCommand.cpp" line="+10"/>
        <source>Add Spot</source>
        <translation>Ort hinzufügen</translation>
    </message>
    <message>
        <location filename="../editing/commands/ChangeAgentFieldCommand.cpp" line="+31"/>
        <source>Change Voice</source>
        <translation>Stimme ändern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Agreeableness</source>
        <translation>Umgänglichkeit ändern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Activity</source>
        <translation>Aktivität ändern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change X</source>
        <translation>X ändern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Y</source>
        <translation>Y ändern</translation>
    </message>
    <message>
        <location filename="../editing/commands/MoveSpotCommand.cpp" line="+13"/>
        <source>Move Spot %1</source>
        <translation>Ort %1 verschieben</translation>
    </message>
    <message>
        <location filename="../editing/commands/PasteElementsCommand.cpp" line="+17"/>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location filename="../editing/commands/RemoveAgentCommand.cpp" line="+33"/>
        <source>Remove Agent %1</source>
        <translation>Agent %1 entfernen</translation>
    </message>
    <message>
        <location filename="../editing/commands/RemovePageCommand.cpp" line="+10"/>
        <source>Remove Page</source>
        <translation>Seite entfernen</translation>
    </message>
    <message>
        <location filename="../editing/commands/RemoveSpotCommand.cpp" line="+11"/>
        <source>Remove Spot</source>
        <translation>Ort entfernen</translation>
    </message>
    <message>
        <location filename="../editing/commands/RenameAgentCommand.cpp" line="+12"/>
        <source>Rename Agent %1 to %2</source>
        <translation>Agent %1 in %2 umbenennen</translation>
    </message>
    <message>
        <location filename="../editing/commands/RenamePageCommand.cpp" line="+12"/>
        <source>Rename Page %1 to %2</source>
        <translation>Seite %1 in %2 umbenennen</translation>
    </message>
    <message>
        <location filename="../editing/commands/RenameSpotCommand.cpp" line="+25"/>
        <source>Rename Spot %1 to %2</source>
        <translation>Ort %1 in %2 umbenennen</translation>
    </message>
    <message>
        <location filename="../editing/commands/AssignAgentCommand.cpp" line="+14"/>
        <source>Assign Agent %1 to %2</source>
        <translation>Agent %1 an %2 zuweisen</translation>
    </message>
    <message>
        <location filename="../editing/commands/AssignPageCommand.cpp" line="+36"/>
        <source>Assign Page %1 to %2</source>
        <translation>Seite %1 an %2 zuweisen</translation>
    </message>
    <message>
        <location filename="../editing/commands/InsertElementCommand.cpp" line="+14"/>
        <source>Insert %1</source>
        <translation>%1 einfügen</translation>
    </message>
    <message>
        <location filename="../editing/commands/MoveElementCommand.cpp" line="+39"/>
        <source>Move %1</source>
        <translation>%1 verschieben</translation>
    </message>
    <message>
        <location filename="../editing/commands/RemoveElementCommand.cpp" line="+15"/>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <location filename="../editing/commands/StageInOutCommand.cpp" line="+13"/>
        <source>Put %1 on Stage</source>
        <translation>%1 auf die Bühne bringen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Mood of %1</source>
        <translation>Stimmung von %1 ändern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Take %1 off Stage</source>
        <translation>%1 von der Bühne nehmen</translation>
    </message>
</context>
<context>
    <name>ConsultDlg</name>
    <message>
        <location filename="../dialogs/ConsultDlg.ui" line="+14"/>
        <source>Consult Settings</source>
        <translation>Einstellungen der Abfrage</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Variable to test:</source>
        <translation>Zu prüfende Variable:</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Possible values:</source>
        <translation>Mögliche Werte:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Possible values</source>
        <translation>Mögliche Werte</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Add New Value</source>
        <translation>Neuen Wert hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rename Value</source>
        <translation>Wert umbenennen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Remove Value</source>
        <translation>Wert entfernen</translation>
    </message>
</context>
<context>
    <name>DifferenceDlg</name>
    <message>
        <location filename="../dialogs/DifferenceDlg.ui" line="+9"/>
        <source>Difference</source>
        <translation>Unterschied</translation>
    </message>
</context>
<context>
    <name>EmotionDlg</name>
    <message>
        <location filename="../dialogs/EmotionDlg.ui" line="+14"/>
        <source>Emotion Settings</source>
        <translation>Einstellungen des Gefühls</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The agent:</source>
        <translation>Der Agent:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Expresses the emotion:</source>
        <translation>Drückt das Gefühl aus:</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>At Intensity:</source>
        <translation>Mit Stärke:</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Emotions assigned</source>
        <translation>Zugeordnete Gefühle</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Set Intensity</source>
        <translation>Stärke setzen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Gives the selected assignment the intensity of the slider.</source>
        <translation>Gibt der ausgewählten Zuordnung die Stärke des Schiebereglers.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Del. Selec.</source>
        <translation>Ausw. löschen</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <location filename="../dialogs/ErrorDialog.ui" line="+9"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>ExportPicture</name>
    <message>
        <location filename="../ui/PictureExport.cpp" line="+28"/>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>There is not enough memory for an image this large. Export the picture as SVG instead.</source>
        <translation>Für ein so großes Bild reicht der Speicher nicht. Exportieren Sie das Bild stattdessen als SVG.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>PNG image (*.png);;SVG picture (*.svg)</source>
        <translation>PNG-Bild (*.png);;SVG-Grafik (*.svg)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Pictures are written as PNG or SVG: end the file name in .png or .svg.</source>
        <translation>Bilder werden als PNG oder SVG geschrieben: lassen Sie den Dateinamen auf .png oder .svg enden.</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <location filename="../ui/FindBar.ui" line="+13"/>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sentences, names, targets, values, labels</source>
        <translation>Sätze, Namen, Ziele, Werte, Marken</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Previous</source>
        <translation>Vorige</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select the previous box that matches (Shift+F3)</source>
        <translation>Den vorigen passenden Kasten auswählen (Umschalt+F3)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select the next box that matches (F3)</source>
        <translation>Den nächsten passenden Kasten auswählen (F3)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Match &amp;case</source>
        <translation>Groß-/Kleinschreibung &amp;beachten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Whole words</source>
        <translation>&amp;Ganze Wörter</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer &amp;Ausdruck</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>✕</source>
        <translation>✕</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close the find bar (Escape)</source>
        <translation>Die Suchleiste schließen (Esc)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Replace:</source>
        <translation>Ersetzen:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace in the selected box, then select the next one</source>
        <translation>Im ausgewählten Kasten ersetzen, dann den nächsten auswählen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace &amp;All</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace in every box; one undo step</source>
        <translation>In jedem Kasten ersetzen; ein Rückgängig-Schritt</translation>
    </message>
</context>
<context>
    <name>GotoDlg</name>
    <message>
        <location filename="../dialogs/GotoDlg.ui" line="+14"/>
        <source>Go to Settings</source>
        <translation>Einstellungen des Sprungs</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Label:</source>
        <translation>Marke:</translation>
    </message>
</context>
<context>
    <name>LabelDlg</name>
    <message>
        <location filename="../dialogs/LabelDlg.ui" line="+14"/>
        <source>Label Settings</source>
        <translation>Einstellungen der Marke</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Label:</source>
        <translation>Marke:</translation>
    </message>
</context>
<context>
    <name>ModePanel</name>
    <message>
        <location filename="../ui/ModePanel.ui" line="+6"/>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Current Mode</source>
        <translation>Aktueller Modus</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Arrow</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>In/Out</source>
        <translation>Auf/Ab</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>The kind of element the Action mode inserts</source>
        <translation>Die Art von Element, die der Aktionsmodus einfügt</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+108"/>
        <location line="+108"/>
        <source>Prev</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location line="-210"/>
        <source>Previous kind of action</source>
        <translation>Vorige Art der Aktion</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+108"/>
        <location line="+108"/>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <location line="-210"/>
        <source>Next kind of action</source>
        <translation>Nächste Art der Aktion</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+108"/>
        <location line="+108"/>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <location line="-210"/>
        <source>Choose the kind of action</source>
        <translation>Die Art der Aktion wählen</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+25"/>
        <source>Current agent</source>
        <translation>Aktueller Agent</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Previous agent</source>
        <translation>Voriger Agent</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Next agent</source>
        <translation>Nächster Agent</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Agent list</source>
        <translation>Agentenliste</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+25"/>
        <source>Current background page</source>
        <translation>Aktuelle Hintergrundseite</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Previous background page</source>
        <translation>Vorige Hintergrundseite</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Next background page</source>
        <translation>Nächste Hintergrundseite</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Background page list</source>
        <translation>Liste der Hintergrundseiten</translation>
    </message>
</context>
<context>
    <name>MoveDlg</name>
    <message>
        <location filename="../dialogs/MoveDlg.ui" line="+14"/>
        <source>Move Settings</source>
        <translation>Einstellungen der Bewegung</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Move to:</source>
        <translation>Bewegen nach:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Spot</source>
        <translation>Ort</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Coordinates</source>
        <translation>Koordinaten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
</context>
<context>
    <name>NameRules</name>
    <message>
        <location filename="../editing/NameRefusalText.cpp" line="+9"/>
        <source>A name cannot be empty.</source>
        <translation>Ein Name darf nicht leer sein.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A double quote (&quot;) cannot be saved here.</source>
        <translation>Ein doppeltes Anführungszeichen (&quot;) kann hier nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Use a letter or &quot;_&quot; first, then letters, digits or &quot;_&quot;.</source>
        <translation>Beginnen Sie mit einem Buchstaben oder „_“, dann Buchstaben, Ziffern oder „_“.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&quot;%1&quot; is reserved by the presentation page.</source>
        <translation>„%1“ ist der Präsentationsseite vorbehalten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>already used</source>
        <translation>bereits vergeben</translation>
    </message>
</context>
<context>
    <name>NewValueDlg</name>
    <message>
        <location filename="../dialogs/NewValueDlg.ui" line="+14"/>
        <source>New Value</source>
        <translation>Neuer Wert</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>New Value:</source>
        <translation>Neuer Wert:</translation>
    </message>
</context>
<context>
    <name>OptionsDlg</name>
    <message>
        <location filename="../dialogs/OptionsDlg.ui" line="+9"/>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Keeping your work</source>
        <translation>Ihre Arbeit sichern</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Write a recovery copy of unsaved changes after</source>
        <translation>Eine Wiederherstellungskopie ungespeicherter Änderungen &amp;schreiben nach</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Keep the previous version as NAME.xlo~ when saving</source>
        <translation>Beim Speichern die vorige Version als NAME.xlo~ &amp;behalten</translation>
    </message>
</context>
<context>
    <name>OverwriteDlg</name>
    <message>
        <location filename="../dialogs/OverwriteDlg.ui" line="+9"/>
        <source>Overwrite confirmation</source>
        <translation>Überschreiben bestätigen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Do you want to overwrite existing conversion?</source>
        <translation>Möchten Sie die vorhandene Umwandlung überschreiben?</translation>
    </message>
</context>
<context>
    <name>PageVariablesPanel</name>
    <message>
        <location filename="../ui/PageVariablesPanel.ui" line="+38"/>
        <source>Type a value into &quot;In the page&quot; to set it while the presentation plays; &quot;At start&quot; is set at every start</source>
        <translation>Geben Sie einen Wert unter „In der Seite“ ein, um ihn während der Präsentation zu setzen; „Beim Start“ wird bei jedem Start gesetzt</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>In the page</source>
        <translation>In der Seite</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>At start</source>
        <translation>Beim Start</translation>
    </message>
</context>
<context>
    <name>ParDlg</name>
    <message>
        <location filename="../dialogs/ParDlg.ui" line="+14"/>
        <source>Par Settings</source>
        <translation>Einstellungen der Parallele</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Simultaneous branches:</source>
        <translation>Gleichzeitige Zweige:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Simultaneous branches</source>
        <translation>Gleichzeitige Zweige</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Add Seq</source>
        <translation>Folge hinzufügen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Remove Seq</source>
        <translation>Folge entfernen</translation>
    </message>
</context>
<context>
    <name>PauseDlg</name>
    <message>
        <location filename="../dialogs/PauseDlg.ui" line="+14"/>
        <source>Pause Settings</source>
        <translation>Einstellungen der Pause</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>During</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
</context>
<context>
    <name>ProblemsPanel</name>
    <message>
        <location filename="../ui/ProblemsPanel.ui" line="+35"/>
        <source>Double-click a problem to select its box on the canvas</source>
        <translation>Doppelklicken Sie auf ein Problem, um seinen Kasten auf der Zeichenfläche auszuwählen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No problems</source>
        <translation>Keine Probleme</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../ui/FindBar.cpp" line="-279"/>
        <source>It cannot be empty.</source>
        <translation>Es darf nicht leer sein.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>A sentence</source>
        <translation>Ein Satz</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An act&apos;s animation</source>
        <translation>Die Animation einer Aktion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>An emotion name</source>
        <translation>Ein Gefühlsname</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A target</source>
        <translation>Ein Ziel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A value</source>
        <translation>Ein Wert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A label</source>
        <translation>Eine Marke</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A name</source>
        <translation>Ein Name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 match</source>
        <translation>1 Treffer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 matches</source>
        <translation>%1 Treffer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>1 box</source>
        <translation>1 Kasten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 boxes</source>
        <translation>%1 Kästen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Nothing was replaced. %1 would read &quot;%2&quot;: %3</source>
        <translation>Nichts wurde ersetzt. %1 würde „%2“ lauten: %3</translation>
    </message>
    <message>
        <location filename="../ui/OverviewStrip.cpp" line="+252"/>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <location filename="../ui/RunDrag.cpp" line="+179"/>
        <source>Move</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <location filename="../ui/tools/ArrowTool.cpp" line="+343"/>
        <source>&quot;%1&quot; is the label of %2 go-to(s). Remove it? The go-tos stay and are marked in error.</source>
        <translation>„%1“ ist die Marke von %2 Sprung/Sprüngen. Entfernen? Die Sprünge bleiben und werden als fehlerhaft markiert.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Remove Label</source>
        <translation>Marke entfernen</translation>
    </message>
    <message>
        <location filename="../ui/ZoomCommands.cpp" line="+19"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <location filename="../dialogs/FieldRules.cpp" line="+147"/>
        <source>A double quote (&quot;) cannot be saved here.</source>
        <translation>Ein doppeltes Anführungszeichen (&quot;) kann hier nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>A sentence is one line: it cannot hold a line break.</source>
        <translation>Ein Satz ist eine Zeile: er darf keinen Zeilenumbruch enthalten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A sentence cannot hold &quot;&lt;&quot;.</source>
        <translation>Ein Satz darf kein „&lt;“ enthalten.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>An emotion name cannot hold &quot;,&quot;, &quot;:&quot;, &quot;(&quot; or &quot;)&quot;.</source>
        <translation>Ein Gefühlsname darf kein „,“, „:“, „(“ oder „)“ enthalten.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>An agent needs a name.</source>
        <translation>Ein Agent braucht einen Namen.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>already used</source>
        <translation>bereits vergeben</translation>
    </message>
    <message>
        <location filename="../dialogs/SettingsDialogs.cpp" line="+117"/>
        <location filename="../scripting/ScriptBridge.cpp" line="+921"/>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <location filename="../dialogs/SpeakDlg.cpp" line="-154"/>
        <source>A sentence of blanks only cannot be saved.</source>
        <translation>Ein Satz nur aus Leerzeichen kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <location filename="../editing/commands/ReplaceTextCommand.cpp" line="+9"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location filename="../editing/DialogRunner.cpp" line="+18"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+32"/>
        <source>Korvel</source>
        <translation>Korvel</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>&quot;%1&quot; holds text that is not part of the script.</source>
        <translation>„%1“ enthält Text, der nicht zum Skript gehört.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot; names agents or spots that it does not declare.</source>
        <translation>„%1“ nennt Agenten oder Orte, die es nicht deklariert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot; was opened with errors.</source>
        <translation>„%1“ wurde mit Fehlern geöffnet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saving replaces it with the script as it was read.</source>
        <translation>Beim Speichern wird sie durch das Skript ersetzt, wie es gelesen wurde.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save As…</source>
        <translation>Speichern unter…</translation>
    </message>
    <message>
        <location filename="../editing/TextMatcher.cpp" line="+45"/>
        <source>Not a valid regular expression: %1</source>
        <translation>Kein gültiger regulärer Ausdruck: %1</translation>
    </message>
    <message>
        <location filename="../scripting/ScriptBridge.cpp" line="-760"/>
        <source>Run %1</source>
        <translation>%1 ausführen</translation>
    </message>
    <message>
        <location line="+791"/>
        <location line="+23"/>
        <source>Edit consult</source>
        <translation>Abfrage bearbeiten</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+22"/>
        <source>Edit par</source>
        <translation>Parallele bearbeiten</translation>
    </message>
</context>
<context>
    <name>RecoveryDlg</name>
    <message>
        <location filename="../dialogs/RecoveryDlg.ui" line="+9"/>
        <source>Recover Unsaved Work</source>
        <translation>Ungespeicherte Arbeit wiederherstellen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The editor stopped before these changes were saved. Recover one to go on with it, or discard what you do not need.</source>
        <translation>Der Editor wurde beendet, bevor diese Änderungen gespeichert waren. Stellen Sie eine wieder her, um damit weiterzuarbeiten, oder verwerfen Sie, was Sie nicht brauchen.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Time of the copy</source>
        <translation>Zeit der Kopie</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Recover</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show &amp;Difference</source>
        <translation>&amp;Unterschied zeigen</translation>
    </message>
</context>
<context>
    <name>RenameDlg</name>
    <message>
        <location filename="../dialogs/RenameDlg.ui" line="+14"/>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;New name:</source>
        <translation>&amp;Neuer Name:</translation>
    </message>
</context>
<context>
    <name>RestoredBar</name>
    <message>
        <location filename="../ui/RestoredBar.ui" line="+21"/>
        <source>Restored from a recovery copy. Save to keep it.</source>
        <translation>Aus einer Wiederherstellungskopie wiederhergestellt. Speichern Sie, um sie zu behalten.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
</context>
<context>
    <name>ScriptConvertedDlg</name>
    <message>
        <location filename="../dialogs/ScriptConvertedDlg.ui" line="+9"/>
        <source>Script Converted</source>
        <translation>Skript umgewandelt</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The script has been successfully converted. </source>
        <translation>Das Skript wurde erfolgreich umgewandelt. </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Do you want to launch Explorer to watch the presentation?</source>
        <translation>Möchten Sie den Browser starten, um die Präsentation anzusehen?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Launch presentation</source>
        <translation>Präsentation starten</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>ScriptProblems</name>
    <message>
        <location filename="../problems/ScriptProblems.cpp" line="+627"/>
        <source>Page %1: no such file beside the script</source>
        <translation>Seite %1: keine solche Datei neben dem Skript</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1: its label is not in the script</source>
        <translation>%1: die Marke steht nicht im Skript</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: defined twice; go-tos jump to the first</source>
        <translation>%1: zweimal gesetzt; Sprünge gehen zur ersten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: no agent</source>
        <translation>%1: kein Agent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: its agent &quot;%2&quot; is not on stage</source>
        <translation>%1: der Agent „%2“ ist nicht auf der Bühne</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: its spot is not declared; the agent goes to 0, 0</source>
        <translation>%1: der Ort ist nicht deklariert; der Agent geht nach 0, 0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: the spot is not declared</source>
        <translation>%1: der Ort ist nicht deklariert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: no tests</source>
        <translation>%1: keine Tests</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the value &quot;%2&quot; is tested twice; the second test is never taken</source>
        <translation>%1: der Wert „%2“ wird zweimal geprüft; der zweite Test wird nie genommen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: no background page</source>
        <translation>%1: keine Hintergrundseite</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: never reached, after %2</source>
        <translation>%1: wird nie erreicht, nach %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 and 1 element after it: never reached, after %2</source>
        <translation>%1 und 1 Element danach: werden nie erreicht, nach %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 and %3 elements after it: never reached, after %2</source>
        <translation>%1 und %3 Elemente danach: werden nie erreicht, nach %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: no sentence</source>
        <translation>%1: kein Satz</translation>
    </message>
</context>
<context>
    <name>ScriptView</name>
    <message>
        <location filename="../ui/ScriptView.ui" line="+9"/>
        <source>test</source>
        <translation>Test</translation>
    </message>
</context>
<context>
    <name>SpeakDlg</name>
    <message>
        <location filename="../dialogs/SpeakDlg.ui" line="+14"/>
        <source>Speak/Think Settings</source>
        <translation>Einstellungen für Sprechen/Denken</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Agent:</source>
        <translation>Agent:</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Content of the speech:</source>
        <translation>Inhalt der Rede:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Content of the speech</source>
        <translation>Inhalt der Rede</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Double-click a sentence to correct it.</source>
        <translation>Doppelklicken Sie auf einen Satz, um ihn zu korrigieren.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>New sentence</source>
        <translation>Neuer Satz</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Sentence</source>
        <translation>Satz hinzufügen</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Milliseconds of the new balloon</source>
        <translation>Millisekunden der neuen Sprechblase</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>New Balloon</source>
        <translation>Neue Sprechblase</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Add Variable Text</source>
        <translation>Variablentext hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add Emotion</source>
        <translation>Gefühl hinzufügen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Del. Sel.</source>
        <translation>Ausw. lö.</translation>
    </message>
</context>
<context>
    <name>SpotManagerDlg</name>
    <message>
        <location filename="../dialogs/SpotManagerDlg.ui" line="+9"/>
        <source>Spot Manager</source>
        <translation>Ortsverwaltung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Spots</source>
        <translation>Orte</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Add Spot</source>
        <translation>Ort &amp;hinzufügen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Re&amp;name…</source>
        <translation>&amp;Umbenennen…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>TargetDlg</name>
    <message>
        <location filename="../dialogs/TargetDlg.ui" line="+14"/>
        <source>Execute Settings</source>
        <translation>Einstellungen der Ausführung</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Target to execute:</source>
        <translation>Auszuführendes Ziel:</translation>
    </message>
</context>
<context>
    <name>UsersText</name>
    <message>
        <location filename="../dialogs/UsersText.cpp" line="+22"/>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 by %2</source>
        <translation>%1 × %2</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../app/main.cpp" line="+59"/>
        <source>Edit scripted presentations with animated characters.</source>
        <translation>Geskriptete Präsentationen mit animierten Figuren bearbeiten.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The script (.xlo) to open.</source>
        <translation>Das zu öffnende Skript (.xlo).</translation>
    </message>
</context>
</TS>
