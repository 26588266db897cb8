<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TForm1</name>
    <message>
        <source>VESK-01</source>
        <translation>VESK-01</translation>
    </message>
    <message>
        <source>homepage:</source>
        <translation>homepage:</translation>
    </message>
    <message>
        <source>Software-Version:</source>
        <translation>Software version:</translation>
    </message>
    <message>
        <source>1.1</source>
        <translation>1.1</translation>
    </message>
    <message>
        <source>Firmware:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>11.1</source>
        <translation>11.1</translation>
    </message>
    <message>
        <source>Timeout Funkprotokoll</source>
        <translation>Radio protocol timeout</translation>
    </message>
    <message>
        <source>repeattime (0,5ms step) </source>
        <translation>repeattime (0,5ms step) </translation>
    </message>
    <message>
        <source>repeatcount</source>
        <translation>repeatcount</translation>
    </message>
    <message>
        <source> Geräte-Grundeinstellung </source>
        <translation> Basic device settings </translation>
    </message>
    <message>
        <source>Betrieb mit Funkstrecken-Überwachung (Handshakeprotokoll)</source>
        <translation>Operation with radio link supervision (handshake protocol)</translation>
    </message>
    <message>
        <source>Normalbetrieb</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>Betriebsart: Ein Sender für mehrere Empfänger = Broadcast-Betrieb (keine Überwachung der Funkstrecke)</source>
        <translation>Mode: one sender for several receivers = broadcast mode (no radio link supervision)</translation>
    </message>
    <message>
        <source>Broadcastbetrieb</source>
        <translation>Broadcast mode</translation>
    </message>
    <message>
        <source>(Sender)</source>
        <translation>(sender)</translation>
    </message>
    <message>
        <source> Wiederholungen:</source>
        <translation> Repetitions:</translation>
    </message>
    <message>
        <source>Anzahl der Sendungswiederholungen im Broadcastbetrieb</source>
        <translation>Number of repeated transmissions in broadcast mode</translation>
    </message>
    <message>
        <source>Systemparameter:</source>
        <translation>System parameters:</translation>
    </message>
    <message>
        <source>HF-Timeout:</source>
        <translation>RF timeout:</translation>
    </message>
    <message>
        <source>nächster Versuch:</source>
        <translation>next attempt:</translation>
    </message>
    <message>
        <source>Anzahl Versuche:</source>
        <translation>Attempts:</translation>
    </message>
    <message>
        <source>Timeout HF-Antwort (Einheit: 0,5ms)</source>
        <translation>RF answer timeout (unit: 0.5 ms)</translation>
    </message>
    <message>
        <source>nächster Senderversuch nach... (Einheit: 0,5ms)</source>
        <translation>next send attempt after... (unit: 0.5 ms)</translation>
    </message>
    <message>
        <source>Anzahl der Sendeversuche</source>
        <translation>Number of send attempts</translation>
    </message>
    <message>
        <source>Empfang von</source>
        <translation>Receive from</translation>
    </message>
    <message>
        <source>Adresse:</source>
        <translation>address:</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Empfang von Adresse 0..255</source>
        <translation>Receive from address 0..255</translation>
    </message>
    <message>
        <source>eigene</source>
        <translation>Own</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Eigene Adresse 0..255</source>
        <translation>Own address 0..255</translation>
    </message>
    <message>
        <source>Ziel-</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Empfänger-Adresse 0..255</source>
        <translation>Receiver address 0..255</translation>
    </message>
    <message>
        <source>-------&gt;</source>
        <translation>-------&gt;</translation>
    </message>
    <message>
        <source>autom. Meldeintervall von A</source>
        <translation>autom. report interval of A</translation>
    </message>
    <message>
        <source>&lt;-------</source>
        <translation>&lt;-------</translation>
    </message>
    <message>
        <source>Rückmeldung von B</source>
        <translation>Reply from B</translation>
    </message>
    <message>
        <source>autom. Meldeintervall von B</source>
        <translation>autom. report interval of B</translation>
    </message>
    <message>
        <source>Rückmeldung von C</source>
        <translation>Reply from C</translation>
    </message>
    <message>
        <source>selbst senden</source>
        <translation>send itself</translation>
    </message>
    <message>
        <source>zykl. Meldung</source>
        <translation>cycl. report</translation>
    </message>
    <message>
        <source>erforderlich</source>
        <translation>required</translation>
    </message>
    <message>
        <source>Fehlerzustand nach:</source>
        <translation>Error state after:</translation>
    </message>
    <message>
        <source>zyklischer Funktest (Angabe in Sekunden)</source>
        <translation>cyclic radio test (in seconds)</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>ohne Nachricht von A</source>
        <translation>no message from A</translation>
    </message>
    <message>
        <source>autom. Meldeintervall B:</source>
        <translation>autom. report interval B:</translation>
    </message>
    <message>
        <source>Rückmeldung</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>Fehlermeldung nach dieser Zeit ohne Funkempfang</source>
        <translation>Error after this time without radio reception</translation>
    </message>
    <message>
        <source>x 0.01 sec</source>
        <translation>x 0.01 sec</translation>
    </message>
    <message>
        <source>ohne Antwort von C</source>
        <translation>no answer from C</translation>
    </message>
    <message>
        <source> Funktion Relais 1 </source>
        <translation> Relay 1 function </translation>
    </message>
    <message>
        <source>Betriebsart mit überwachter Funkstrecke:</source>
        <translation>Behaviour with supervised radio link:</translation>
    </message>
    <message>
        <source>Verhalten des Relais in Bezug auf Funktion der Funkstrecke</source>
        <translation>How the relay behaves with regard to the radio link</translation>
    </message>
    <message>
        <source>keine Änderung bei Fehler (Schaltbetrieb)</source>
        <translation>no change on error (switching mode)</translation>
    </message>
    <message>
        <source>Fehler -&gt; abgefallen  ;  Empfang o.k. -&gt; Schaltbetrieb</source>
        <translation>error -&gt; released  ;  reception o.k. -&gt; switching mode</translation>
    </message>
    <message>
        <source>Fehler -&gt; abgefallen  ;  Empfang o.k. -&gt; angezogen</source>
        <translation>error -&gt; released  ;  reception o.k. -&gt; energised</translation>
    </message>
    <message>
        <source>Relais ist angezogen, solange Signal em Sender anliegt.</source>
        <translation>The relay is energised as long as the signal is present at the sender.</translation>
    </message>
    <message>
        <source>Tast-Funktion</source>
        <translation>Momentary</translation>
    </message>
    <message>
        <source>Relais bleibt nur für die eingestellte Zeit angezogen</source>
        <translation>The relay stays energised for the set time only</translation>
    </message>
    <message>
        <source>Timer-Funktion</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Timer-Einstellung</source>
        <translation>Timer setting</translation>
    </message>
    <message>
        <source>( Feld wird nach</source>
        <translation>( field appears after</translation>
    </message>
    <message>
        <source>Auswahl sichtbar! )</source>
        <translation>selection! )</translation>
    </message>
    <message>
        <source> Timer Relais 1 </source>
        <translation> Relay 1 timer </translation>
    </message>
    <message>
        <source>Zeitdauer &quot;Relais ein&quot;</source>
        <translation>Duration &quot;relay on&quot;</translation>
    </message>
    <message>
        <source>Einheit der Zeitangabe links</source>
        <translation>Unit of the time on the left</translation>
    </message>
    <message>
        <source>0.01s</source>
        <translation>0.01s</translation>
    </message>
    <message>
        <source>1sec</source>
        <translation>1sec</translation>
    </message>
    <message>
        <source> Funktion Relais 2 </source>
        <translation> Relay 2 function </translation>
    </message>
    <message>
        <source> Timer Relais 2 </source>
        <translation> Relay 2 timer </translation>
    </message>
    <message>
        <source>Funksystem - Konfiguration</source>
        <translation>Radio system - configuration</translation>
    </message>
    <message>
        <source>Memo1</source>
        <translation>Memo1</translation>
    </message>
    <message>
        <source>Programmieren</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Auslesen</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>COM1</source>
        <translation>COM1</translation>
    </message>
    <message>
        <source>MM</source>
        <translation>MM</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Kommunikation</source>
        <translation>&amp;Communication</translation>
    </message>
    <message>
        <source>&amp;Laden</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Daten &amp;senden</source>
        <translation>&amp;Send data</translation>
    </message>
    <message>
        <source>Daten &amp;empfangen</source>
        <translation>&amp;Receive data</translation>
    </message>
    <message>
        <source>COM&amp;1</source>
        <translation>COM&amp;1</translation>
    </message>
    <message>
        <source>COM&amp;2</source>
        <translation>COM&amp;2</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Hand&amp;buch</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Mit &amp;Datei vergleichen…</source>
        <translation>&amp;Compare with file…</translation>
    </message>
    <message>
        <source>&amp;Verlauf…</source>
        <translation>&amp;History…</translation>
    </message>
    <message>
        <source>Als PDF d&amp;rucken…</source>
        <translation>&amp;Print as PDF…</translation>
    </message>
    <message>
        <source>&amp;Funkstrecke prüfen…</source>
        <translation>Chec&amp;k radio link…</translation>
    </message>
    <message>
        <source>Funkstrecke &amp;planen…</source>
        <translation>Pla&amp;n radio link…</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Mit Gerät &amp;vergleichen</source>
        <translation>Compare &amp;with device</translation>
    </message>
    <message>
        <source>Vor dem Pro&amp;grammieren sichern</source>
        <translation>&amp;Back up before programming</translation>
    </message>
    <message>
        <source>&amp;Nach dem Programmieren prüfen</source>
        <translation>Check &amp;after programming</translation>
    </message>
    <message>
        <source>Simulator (ohne Gerät)</source>
        <translation>Simulator (no device)</translation>
    </message>
    <message>
        <source>Verbindung &amp;prüfen</source>
        <translation>Check &amp;connection</translation>
    </message>
    <message>
        <source>Gerät s&amp;uchen</source>
        <translation>Search for &amp;device</translation>
    </message>
    <message>
        <source>Anschluss &amp;merken</source>
        <translation>Re&amp;member port</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Konfigurationsordner prüfen: %1</source>
        <translation>Check the configuration folder: %1</translation>
    </message>
    <message>
        <source>Datei Laden</source>
        <translation>Load file</translation>
    </message>
    <message>
        <source>Datei Speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Funkstrecke prüfen</source>
        <translation>Check radio link</translation>
    </message>
    <message>
        <source>Funkstrecke &amp;öffnen…</source>
        <translation>&amp;Open radio link…</translation>
    </message>
    <message>
        <source>Funkstrecke öffnen</source>
        <translation>Open radio link</translation>
    </message>
    <message>
        <source>&quot;Funkstrecke öffnen&quot; abgebrochen</source>
        <translation>&quot;Open radio link&quot; cancelled</translation>
    </message>
    <message>
        <source>Die Einstellungen im Fenster haben Änderungen, die noch nicht gespeichert sind.

%1 trotzdem laden?</source>
        <translation>The settings in the window have changes that are not saved yet.

Load %1 all the same?</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Thelpform</name>
    <message>
        <source>Hilfe zu Funksystem-Konfiguration</source>
        <translation>Help on radio system configuration</translation>
    </message>
    <message>
        <source>Kurzhilfe:

(bitte benutzen Sie unbedingt das aktuellste Datenblatt für eine ausführliche Beschreibung der Funktionen!)

********************************************************************************
1. Geräte-Grundeinstellung:
---------------------------

1.a &quot;eigene Adresse (B)&quot;
Die eigene Teilnehmeradresse dieses Geräts (0 bis 255). Unter dieser Adresse
sprechen andere Sender das Gerät an; ein solcher Sender muss genau diese
Adresse als Zieladresse oder als &quot;Empfang von Adresse&quot; eingestellt haben.

1.b &quot;Zieladresse (C)&quot;
Die Adresse des Teilnehmers, an den dieses Gerät sendet.

1.c &quot;Empfang von Adresse (A)&quot;
Das Schaltsignal wird vom Sender mit dieser Adresse empfangen.

Alle drei Adressen sind von Bedeutung, wenn eine Funkstrecke aus mehr als
zwei Geräten besteht, zum Beispiel wenn Geräte zur Erhöhung der Reichweite
hintereinander geschaltet werden:
Gerät 1: 1,2,3  Gerät 2: 2,3,4  Gerät 3: 3,4,5 usw.
Ein System aus nur zwei Teilnehmern, der häufigste Fall, kann auf beiden
Geräten für alle drei Adressen denselben Wert verwenden. Arbeiten mehrere
solche Systeme nebeneinander, darf eine Adresse nur innerhalb eines Systems
verwendet werden. Beispiele finden Sie im Datenblatt.

1.d &quot;automatisches Meldeintervall B&quot;; &quot;selbst senden&quot;
Von sich aus sendet das Gerät nur bei einer Zustandsänderung. Damit auch bei
gleichbleibendem Zustand geprüft wird, ob der Partner erreichbar ist, wird in
diesem Abstand eine Testmeldung gesendet. Im Broadcastbetrieb werden die
Daten in diesem Abstand zusätzlich wiederholt, ohne Fehlererkennung.
Ist &quot;selbst senden&quot; nicht gewählt, hört das Gerät nur zu.
[Einheit 1s]

1.e &quot;Fehlerzustand nach ... ohne Antwort von C&quot;; &quot;Rückmeldung erforderlich&quot;
Zur Überwachung der Verbindung zum Empfänger bestätigt der Empfänger jede
Meldung; unbeantwortete Meldungen werden mehrmals wiederholt. Bleibt die
Bestätigung von C die eingestellte Zeit lang aus, wird ein Fehler gemeldet,
sofern &quot;Rückmeldung erforderlich&quot; gewählt ist.
[Einheit 10ms]

1.f &quot;Fehlerzustand nach ... ohne Nachricht von A&quot;; &quot;zykl. Meldung erforderlich&quot;
Soll eine Richtung überwacht werden, in der dieses Gerät nicht selbst sendet
(ein reiner Empfänger im Broadcastbetrieb, ein Zwischengerät in einer Kette),
wird &quot;zykl. Meldung erforderlich&quot; gewählt. Trifft innerhalb dieser Zeit keine
gültige Meldung von Adresse A ein, geht das Gerät in den Fehlerzustand.
Die Zeit muss länger sein als das Meldeintervall von Gerät A; empfohlen wird
mindestens das Dreifache dieses Intervalls.
[Einheit 1s]

1.g &quot;Normalbetrieb&quot; und &quot;Broadcastbetrieb&quot;
Die Überwachung der Funkstrecke ist eine Haupteigenschaft des Geräts. Im
Normalbetrieb sorgt ein Handshakeprotokoll zwischen den Geräten dafür, mit
Wiederholungen bei Störungen. Diese Betriebsart ist für den üblichen Fall von
zwei Geräten gedacht und für Ketten aus mindestens drei Geräten erforderlich.
Spricht ein Sender mehrere Empfänger zugleich an (Broadcast), ist ein
Handshake nicht möglich: Der Broadcastbetrieb schaltet das gesicherte
Protokoll ab und sendet die Daten so oft wie unter &quot;Wiederholungen&quot;
eingestellt. So stören sich antwortende Geräte nicht gegenseitig, die
Funkstrecke wird dann aber nicht überwacht. Geräte beider Betriebsarten
können in einem System gemischt werden.


********************************************************************************
2. &quot;Funktion Relais 1&quot; und &quot;Funktion Relais 2&quot;
----------------------------------------------
Hier wird eingestellt, wie die beiden Schaltrelais arbeiten.


********************************************************************************
3. &quot;Auslesen / Programmieren&quot;:
------------------------------
Zum Programmieren wird das Gerät über ein Schnittstellenkabel und einen
Programmieradapter mit dem PC verbunden. Die serielle Schnittstelle des PCs
(COM1 oder COM2) wird im Menü &quot;Kommunikation&quot; gewählt.


********************************************************************************
4. &quot;Speichern / Laden&quot; der Konfiguration zu Archivierungszwecken:
-----------------------------------------------------------------
Die vollständige Konfiguration kann auf einem Datenträger gespeichert und
wieder geladen werden. Die Befehle dazu stehen im Menü &quot;Datei&quot;;
Konfigurationsdateien haben die Endung &quot;.rt1&quot;.


********************************************************************************
Bitte teilen Sie uns Fehler, Anregungen und Änderungswünsche mit.

********************************************************************************</source>
        <translation>Quick help:

(please be sure to use the latest data sheet for a full description of the functions!)

********************************************************************************
1. Basic device settings:
-------------------------

1.a &quot;own address (B)&quot;
This device&apos;s own subscriber address (0 to 255). Other senders address the
device under this address; such a sender must hold exactly this address as
its target address or as its &quot;receive from address&quot;.

1.b &quot;target address (C)&quot;
The address of the subscriber to which this device sends.

1.c &quot;receive from address (A)&quot;
The switching signal is received from the sender with this address.

All three addresses matter when a radio link consists of more than two
devices, for example when devices are chained to extend the range:
Device 1: 1,2,3  Device 2: 2,3,4  Device 3: 3,4,5 etc.
A system of only two subscribers, the most common case, may use the same
value for all three addresses on both devices. When several such systems
work side by side, an address may be used within one system only. Examples
are in the data sheet.

1.d &quot;automatic report interval B&quot;; &quot;send itself&quot;
The device sends on its own only at a change of state. So that the partner
is also checked while the state stays the same, a test message is sent at
this interval. In broadcast mode the data are also repeated at this
interval, without error detection.
With &quot;send itself&quot; cleared the device only listens.
[unit 1s]

1.e &quot;error state after ... no answer from C&quot;; &quot;reply required&quot;
To supervise the link to the receiver, the receiver acknowledges every
message with a reply; unanswered messages are repeated several times. When
the reply from C stays away for the set time, an error is raised, provided
&quot;reply required&quot; is set.
[unit 10ms]

1.f &quot;error state after ... no message from A&quot;; &quot;cycl. report required&quot;
To supervise a direction in which this device does not send itself (a pure
receiver in broadcast mode, a repeater in a chain), choose &quot;cycl. report
required&quot;. When no valid message from address A arrives within this time,
the device goes into the error state.
The time must be longer than the report interval of device A; at least
three times that interval is recommended.
[unit 1s]

1.g &quot;normal mode&quot; and &quot;broadcast mode&quot;
Supervision of the radio link is a main feature of the device. In normal
mode a handshake protocol between the devices provides it, with
repetitions on disturbance. This mode is meant for the common case of two
devices and is required for chains of at least three devices.
When one sender addresses several receivers at once (broadcast), a
handshake is impossible: broadcast mode switches the secured protocol off
and sends the data as often as set under &quot;repetitions&quot;. So answering
devices do not disturb each other, but the radio link is then not
supervised. Devices of both modes may be mixed in one system.


********************************************************************************
2. &quot;Relay 1 function&quot; and &quot;Relay 2 function&quot;
--------------------------------------------
This is where the working of the two switching relays is set.


********************************************************************************
3. &quot;Read / Program&quot;:
--------------------
To program the device, connect it to the PC through an interface cable and
a programming adapter. The serial port of the PC (COM1 or COM2) is chosen
in the menu &quot;Communication&quot;.


********************************************************************************
4. &quot;Save / Load&quot; the configuration for archiving:
-------------------------------------------------
The complete configuration can be saved to a storage medium and loaded
again. The commands are in the menu &quot;File&quot;; configuration files have the
extension &quot;.rt1&quot;.


********************************************************************************
Please tell us about faults, suggestions and requests for changes.

********************************************************************************</translation>
    </message>
    <message>
        <source>HerstellerKontakt / SoftwareUpdates:</source>
        <translation>Maker contact / software updates:</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>PLZ Ort</source>
        <translation>Postcode town</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Tel. </source>
        <translation>Tel. </translation>
    </message>
    <message>
        <source>Fax. </source>
        <translation>Fax </translation>
    </message>
    <message>
        <source>ein Doppelklick öffnet die Homepage</source>
        <translation>a double-click opens the home page</translation>
    </message>
    <message>
        <source>homepage:</source>
        <translation>homepage:</translation>
    </message>
    <message>
        <source>www</source>
        <translation>www</translation>
    </message>
    <message>
        <source>o.k.</source>
        <translation>o.k.</translation>
    </message>
</context>
<context>
    <name>vesk::CompareController</name>
    <message>
        <source>Datei zum Vergleichen wählen</source>
        <translation>Choose a file to compare</translation>
    </message>
</context>
<context>
    <name>vesk::CompareDialog</name>
    <message>
        <source>Keine Unterschiede</source>
        <translation>No differences</translation>
    </message>
    <message>
        <source>Unterschiede</source>
        <translation>Differences</translation>
    </message>
    <message>
        <source>Einstellung</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Fenster</source>
        <translation>Window</translation>
    </message>
</context>
<context>
    <name>vesk::Field</name>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Timer-Funktion</source>
        <translation>Timer function</translation>
    </message>
    <message>
        <source>Tast-Funktion</source>
        <translation>Momentary function</translation>
    </message>
    <message>
        <source> (Bitwert 2)</source>
        <translation> (bit value 2)</translation>
    </message>
    <message>
        <source>Normalbetrieb</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>Broadcastbetrieb, 1 Wiederholung</source>
        <translation>Broadcast mode, 1 repetition</translation>
    </message>
    <message>
        <source>Broadcastbetrieb, %1 Wiederholungen</source>
        <translation>Broadcast mode, %1 repetitions</translation>
    </message>
    <message>
        <source>selbst senden</source>
        <translation>Send itself</translation>
    </message>
    <message>
        <source>Rückmeldung erforderlich</source>
        <translation>Reply required</translation>
    </message>
    <message>
        <source>zykl. Meldung erforderlich</source>
        <translation>Cyclic report required</translation>
    </message>
    <message>
        <source>Zyklische Meldung erforderlich</source>
        <translation>Cyclic report required</translation>
    </message>
    <message>
        <source>Byte 9, Bits 3–7</source>
        <translation>Byte 9, bits 3–7</translation>
    </message>
    <message>
        <source>Eigene Adresse B</source>
        <translation>Own address B</translation>
    </message>
    <message>
        <source>Zieladresse C</source>
        <translation>Target address C</translation>
    </message>
    <message>
        <source>Empfang von Adresse A</source>
        <translation>Receive from address A</translation>
    </message>
    <message>
        <source>Systemparameter: HF-Timeout</source>
        <translation>System parameter: RF timeout</translation>
    </message>
    <message>
        <source>HF-Timeout</source>
        <translation>RF timeout</translation>
    </message>
    <message>
        <source>Systemparameter: nächster Versuch</source>
        <translation>System parameter: next attempt</translation>
    </message>
    <message>
        <source>Nächster Versuch</source>
        <translation>Next attempt</translation>
    </message>
    <message>
        <source>Systemparameter: Anzahl Versuche</source>
        <translation>System parameter: attempts</translation>
    </message>
    <message>
        <source>Anzahl Versuche</source>
        <translation>Attempts</translation>
    </message>
    <message>
        <source>autom. Meldeintervall B</source>
        <translation>Autom. report interval B</translation>
    </message>
    <message>
        <source>Autom. Meldeintervall B in Sekunden</source>
        <translation>Autom. report interval B in seconds</translation>
    </message>
    <message>
        <source>Relais 1: Timer</source>
        <translation>Relay 1: timer</translation>
    </message>
    <message>
        <source>Relais 2: Timer</source>
        <translation>Relay 2: timer</translation>
    </message>
    <message>
        <source>Fehlerzustand nach (B→C)</source>
        <translation>Error state after (B→C)</translation>
    </message>
    <message>
        <source>Fehlerzustand nach x 0.01 Sekunden ohne Antwort von C</source>
        <translation>Error state after x 0.01 seconds with no answer from C</translation>
    </message>
    <message>
        <source>Fehler A→B nach</source>
        <translation>Error A→B after</translation>
    </message>
    <message>
        <source>Fehlerzustand nach Sekunden ohne Nachricht von A</source>
        <translation>Error state after seconds with no message from A</translation>
    </message>
    <message>
        <source>Relais 1: Betriebsart mit überwachter Funkstrecke</source>
        <translation>Relay 1: behaviour with supervised radio link</translation>
    </message>
    <message>
        <source>Relais 1: Betriebsart</source>
        <translation>Relay 1: behaviour</translation>
    </message>
    <message>
        <source>Relais 1: Funktion</source>
        <translation>Relay 1: function</translation>
    </message>
    <message>
        <source>Relais 1: Timer-Funktion</source>
        <translation>Relay 1: timer function</translation>
    </message>
    <message>
        <source>Relais 1: Tast-Funktion</source>
        <translation>Relay 1: momentary function</translation>
    </message>
    <message>
        <source>Relais 1: Timer-Einheit</source>
        <translation>Relay 1: timer unit</translation>
    </message>
    <message>
        <source>Relais 1: Timer in Sekunden</source>
        <translation>Relay 1: timer in seconds</translation>
    </message>
    <message>
        <source>Relais 1: Timer in 0.01 s</source>
        <translation>Relay 1: timer in 0.01 s</translation>
    </message>
    <message>
        <source>Byte 90, Bits 4–7</source>
        <translation>Byte 90, bits 4–7</translation>
    </message>
    <message>
        <source>Relais 2: Betriebsart mit überwachter Funkstrecke</source>
        <translation>Relay 2: behaviour with supervised radio link</translation>
    </message>
    <message>
        <source>Relais 2: Betriebsart</source>
        <translation>Relay 2: behaviour</translation>
    </message>
    <message>
        <source>Relais 2: Funktion</source>
        <translation>Relay 2: function</translation>
    </message>
    <message>
        <source>Relais 2: Timer-Funktion</source>
        <translation>Relay 2: timer function</translation>
    </message>
    <message>
        <source>Relais 2: Tast-Funktion</source>
        <translation>Relay 2: momentary function</translation>
    </message>
    <message>
        <source>Relais 2: Timer-Einheit</source>
        <translation>Relay 2: timer unit</translation>
    </message>
    <message>
        <source>Relais 2: Timer in Sekunden</source>
        <translation>Relay 2: timer in seconds</translation>
    </message>
    <message>
        <source>Relais 2: Timer in 0.01 s</source>
        <translation>Relay 2: timer in 0.01 s</translation>
    </message>
    <message>
        <source>Byte 91, Bits 4–7</source>
        <translation>Byte 91, bits 4–7</translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Wiederholungen</source>
        <translation>Repetitions</translation>
    </message>
    <message>
        <source>Software-Version</source>
        <translation>Software version</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>keine Änderung bei Fehler (Schaltbetrieb)</source>
        <translation>no change on error (switching mode)</translation>
    </message>
    <message>
        <source>Fehler -&gt; abgefallen  ;  Empfang o.k. -&gt; Schaltbetrieb</source>
        <translation>error -&gt; released  ;  reception o.k. -&gt; switching mode</translation>
    </message>
    <message>
        <source>Fehler -&gt; abgefallen  ;  Empfang o.k. -&gt; angezogen</source>
        <translation>error -&gt; released  ;  reception o.k. -&gt; energised</translation>
    </message>
</context>
<context>
    <name>vesk::FileDialog</name>
    <message>
        <source>alle Dateien (*.*)</source>
        <translation>all files (*.*)</translation>
    </message>
    <message>
        <source>alle Dateien (*)</source>
        <translation>all files (*)</translation>
    </message>
    <message>
        <source>VESK01-Konfiguration (*.rt1)</source>
        <translation>VESK01 configuration (*.rt1)</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
</context>
<context>
    <name>vesk::HistoryDialog</name>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>&amp;Laden</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Vergleichen</source>
        <translation>&amp;Compare</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>vesk::HistoryModel</name>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Ereignis</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Adresse B</source>
        <translation>Address B</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Fingerabdruck</source>
        <translation>Fingerprint</translation>
    </message>
    <message>
        <source>Gelesen</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Programmiert</source>
        <translation>Programmed</translation>
    </message>
    <message>
        <source>Programmieren abgebrochen bei Byte %1</source>
        <translation>Programming stopped at byte %1</translation>
    </message>
    <message>
        <source>Aus Vergleich übernommen</source>
        <translation>Taken over from a compare</translation>
    </message>
    <message>
        <source>Ungesichert beim Beenden</source>
        <translation>Unsaved at exit</translation>
    </message>
    <message>
        <source>nicht lesbar</source>
        <translation>unreadable</translation>
    </message>
</context>
<context>
    <name>vesk::LanguageMenu</name>
    <message>
        <source>&amp;Sprache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start</source>
        <translation>The language changes at the next start</translation>
    </message>
    <message>
        <source>Die Sprache bleibt beim nächsten Start</source>
        <translation>The language stays the same at the next start</translation>
    </message>
</context>
<context>
    <name>vesk::ManualWindow</name>
    <message>
        <source>VESK-01 Handbuch</source>
        <translation>VESK-01 manual</translation>
    </message>
</context>
<context>
    <name>vesk::PlanChainDialog</name>
    <message>
        <source>Funkstrecke planen</source>
        <translation>Plan radio link</translation>
    </message>
    <message>
        <source>Ordner &amp;wählen…</source>
        <translation>C&amp;hoose folder…</translation>
    </message>
    <message>
        <source>&amp;Anzahl Geräte:</source>
        <translation>&amp;Number of devices:</translation>
    </message>
    <message>
        <source>&amp;Erste Adresse:</source>
        <translation>&amp;First address:</translation>
    </message>
    <message>
        <source>Adressen:</source>
        <translation>Addresses:</translation>
    </message>
    <message>
        <source>&amp;Ordner:</source>
        <translation>F&amp;older:</translation>
    </message>
    <message>
        <source>&amp;Schreiben</source>
        <translation>&amp;Write</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Ersetzen</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>Ordner wählen</source>
        <translation>Choose folder</translation>
    </message>
</context>
<context>
    <name>vesk::PlanCheckDialog</name>
    <message>
        <source>Funkstrecke prüfen</source>
        <translation>Check radio link</translation>
    </message>
    <message>
        <source>Ordner: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Dateien</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Regel</source>
        <translation>Rule</translation>
    </message>
</context>
<context>
    <name>vesk::PlanLoopView</name>
    <message>
        <source>Programmieren</source>
        <translation>Programming</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Gerät für %1 erneut anschließen</source>
        <translation>Connect the device for %1 again</translation>
    </message>
    <message>
        <source>Gerät für %1 anschließen</source>
        <translation>Connect the device for %1</translation>
    </message>
    <message>
        <source>%1 – warte auf das Gerät</source>
        <translation>%1 – waiting for the device</translation>
    </message>
    <message>
        <source>%1 – warte auf ein Gerät</source>
        <translation>%1 – waiting for a device</translation>
    </message>
    <message>
        <source>Gerät für %1 wird programmiert – nicht abziehen</source>
        <translation>Programming the device for %1 – do not unplug</translation>
    </message>
    <message>
        <source>Gerät abziehen</source>
        <translation>Unplug the device</translation>
    </message>
    <message>
        <source>Sicherung</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation>Checking</translation>
    </message>
    <message>
        <source>Protokoll %1 nicht geschrieben: Programmieren angehalten</source>
        <translation>Log %1 not written: programming stopped</translation>
    </message>
    <message>
        <source>1 Gerät programmiert und geprüft</source>
        <translation>1 device programmed and checked</translation>
    </message>
    <message>
        <source>Alle %1 Geräte programmiert und geprüft</source>
        <translation>All %1 devices programmed and checked</translation>
    </message>
    <message>
        <source>Abgebrochen, nicht programmiert: %1</source>
        <translation>Cancelled, not programmed: %1</translation>
    </message>
    <message>
        <source>programmiert und geprüft</source>
        <translation>programmed and checked</translation>
    </message>
    <message>
        <source>weicht ab: 1 Unterschied, bei Byte %1</source>
        <translation>differs: 1 difference, at byte %1</translation>
    </message>
    <message>
        <source>weicht ab: %1 Unterschiede, ab Byte %2</source>
        <translation>differs: %1 differences, from byte %2</translation>
    </message>
    <message>
        <source>Sicherung fehlgeschlagen: %1</source>
        <translation>Backup failed: %1</translation>
    </message>
    <message>
        <source>Programmieren fehlgeschlagen: %1</source>
        <translation>Programming failed: %1</translation>
    </message>
    <message>
        <source>Prüfen fehlgeschlagen: %1</source>
        <translation>Check failed: %1</translation>
    </message>
    <message>
        <source>Protokoll %1 hat andere Spalten: neue Datei wählen</source>
        <translation>Log %1 has other columns: choose a new file</translation>
    </message>
    <message>
        <source>Protokoll %1 ist eine Leitung, die niemand liest: Datei wählen</source>
        <translation>Log %1 is a pipe nobody reads: choose a file</translation>
    </message>
    <message>
        <source>Protokoll %1 nicht beschreibbar: Ordner und Rechte prüfen</source>
        <translation>Log %1 cannot be written: check the folder and permissions</translation>
    </message>
</context>
<context>
    <name>vesk::PlanProgramDialog</name>
    <message>
        <source>Funkstrecke programmieren</source>
        <translation>Program radio link</translation>
    </message>
    <message>
        <source>Simulator (ohne Gerät)</source>
        <translation>Simulator (no device)</translation>
    </message>
    <message>
        <source>&amp;Anschluss:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>kein Protokoll</source>
        <translation>no log</translation>
    </message>
    <message>
        <source>&amp;Wählen…</source>
        <translation>&amp;Choose…</translation>
    </message>
    <message>
        <source>&amp;Protokoll (CSV):</source>
        <translation>&amp;Log (CSV):</translation>
    </message>
    <message>
        <source>&amp;Starten</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Protokoll wählen</source>
        <translation>Choose log</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv);;Alle Dateien (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
</context>
<context>
    <name>vesk::PlanSiteModel</name>
    <message>
        <source>%1 Fehler</source>
        <translation>%1 errors</translation>
    </message>
    <message>
        <source>1 Warnung</source>
        <translation>1 warning</translation>
    </message>
    <message>
        <source>%1 Warnungen</source>
        <translation>%1 warnings</translation>
    </message>
    <message>
        <source>nicht lesbar</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <source>nie</source>
        <translation>never</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>selbst senden</source>
        <translation>send itself</translation>
    </message>
    <message>
        <source>Meldeintervall</source>
        <translation>Report interval</translation>
    </message>
    <message>
        <source>Fehler A→B</source>
        <translation>Error A→B</translation>
    </message>
    <message>
        <source>Fehler B→C</source>
        <translation>Error B→C</translation>
    </message>
    <message>
        <source>Fingerabdruck</source>
        <translation>Fingerprint</translation>
    </message>
    <message>
        <source>Zuletzt programmiert</source>
        <translation>Last programmed</translation>
    </message>
    <message>
        <source>Prüfung</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>1 Fehler</source>
        <translation>1 error</translation>
    </message>
</context>
<context>
    <name>vesk::PlanWindow</name>
    <message>
        <source>Funkstrecke %1</source>
        <translation>Radio link %1</translation>
    </message>
    <message>
        <source>Ordner: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source>Dateien im Ordner geändert: &quot;Prüfen&quot; liest sie neu</source>
        <translation>Files in the folder changed: &quot;Check&quot; reads them anew</translation>
    </message>
    <message>
        <source>Doppelklick lädt die Datei ins Hauptfenster</source>
        <translation>A double-click loads the file into the main window</translation>
    </message>
    <message>
        <source>Art</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Dateien</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Regel</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>P&amp;rüfen</source>
        <translation>C&amp;heck</translation>
    </message>
    <message>
        <source>Pro&amp;grammieren…</source>
        <translation>&amp;Program…</translation>
    </message>
    <message>
        <source>Als P&amp;DF drucken…</source>
        <translation>Print as P&amp;DF…</translation>
    </message>
    <message>
        <source>&amp;Neu planen…</source>
        <translation>Plan &amp;anew…</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Als PDF drucken</source>
        <translation>Print as PDF</translation>
    </message>
    <message>
        <source>Keine .rt1-Dateien im Ordner</source>
        <translation>No .rt1 files in the folder</translation>
    </message>
    <message>
        <source>Keine .rt1-Dateien im Ordner: nichts zu programmieren</source>
        <translation>No .rt1 files in the folder: nothing to program</translation>
    </message>
    <message>
        <source>Nicht programmiert: %1 ist nicht lesbar</source>
        <translation>Not programmed: %1 is not readable</translation>
    </message>
    <message>
        <source>Funkstrecke programmieren</source>
        <translation>Program radio link</translation>
    </message>
    <message>
        <source>Die Prüfung findet %1.

Trotzdem programmieren?</source>
        <translation>The check finds %1.

Program all the same?</translation>
    </message>
    <message>
        <source>Trotzdem &amp;programmieren</source>
        <translation>&amp;Program all the same</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&quot;Programmieren&quot; abgebrochen</source>
        <translation>&quot;Program&quot; cancelled</translation>
    </message>
    <message>
        <source>Nicht programmiert: %1 im Hauptfenster</source>
        <translation>Not programmed: %1 in the main window</translation>
    </message>
    <message>
        <source>Programmieren auf dem Simulator, kein Gerät am Kabel</source>
        <translation>Programming on the simulator, no device on the cable</translation>
    </message>
    <message>
        <source>Programmieren auf %1</source>
        <translation>Programming on %1</translation>
    </message>
    <message>
        <source>Keine .rt1-Dateien im Ordner: kein PDF</source>
        <translation>No .rt1 files in the folder: no PDF</translation>
    </message>
    <message>
        <source>Kein PDF: %1 ist nicht lesbar</source>
        <translation>No PDF: %1 is not readable</translation>
    </message>
</context>
<context>
    <name>vesk::SearchController</name>
    <message>
        <source>Gerät wählen</source>
        <translation>Choose device</translation>
    </message>
    <message>
        <source>Mehrere Geräte antworten:</source>
        <translation>Several devices answer:</translation>
    </message>
</context>
<context>
    <name>vesk::SheetController</name>
    <message>
        <source>Als PDF drucken</source>
        <translation>Print as PDF</translation>
    </message>
</context>
<context>
    <name>vesk::accessibility</name>
    <message>
        <source>Fortschritt der Übertragung</source>
        <translation>Transfer progress</translation>
    </message>
    <message>
        <source>Empfangsprotokoll</source>
        <translation>Receive log</translation>
    </message>
</context>
<context>
    <name>vesk::busytext</name>
    <message>
        <source>Programmierung läuft noch</source>
        <translation>Programming still running</translation>
    </message>
    <message>
        <source>Verbindungsprüfung läuft noch</source>
        <translation>Connection check still running</translation>
    </message>
    <message>
        <source>Gerätesuche läuft noch</source>
        <translation>Device search still running</translation>
    </message>
    <message>
        <source>Übertragung läuft noch</source>
        <translation>Transfer still running</translation>
    </message>
    <message>
        <source>Funkstrecke wird an diesem Anschluss programmiert</source>
        <translation>A radio link is being programmed on this port</translation>
    </message>
</context>
<context>
    <name>vesk::comparetext</name>
    <message>
        <source>Vergleich mit dem Gerät</source>
        <translation>Compare with the device</translation>
    </message>
    <message>
        <source>Vergleich mit der Datei</source>
        <translation>Compare with the file</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>&amp;Gerätedaten übernehmen</source>
        <translation>Take &amp;device data</translation>
    </message>
    <message>
        <source>&amp;Dateidaten übernehmen</source>
        <translation>Take &amp;file data</translation>
    </message>
    <message>
        <source>Gerät an %1</source>
        <translation>Device at %1</translation>
    </message>
    <message>
        <source>Datei: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Gerät stimmt überein</source>
        <translation>Device matches</translation>
    </message>
    <message>
        <source>Datei stimmt überein</source>
        <translation>File matches</translation>
    </message>
    <message>
        <source>1 Unterschied</source>
        <translation>1 difference</translation>
    </message>
    <message>
        <source>%1 Unterschiede</source>
        <translation>%1 differences</translation>
    </message>
    <message>
        <source> zum Gerät</source>
        <translation> from the device</translation>
    </message>
    <message>
        <source> zur Datei</source>
        <translation> from the file</translation>
    </message>
    <message>
        <source>Fingerabdruck Fenster: %1, %2: %3</source>
        <translation>Fingerprint window: %1, %2: %3</translation>
    </message>
    <message>
        <source>Programmiert und geprüft</source>
        <translation>Programmed and checked</translation>
    </message>
    <message>
        <source>Abweichend programmiert: </source>
        <translation>Programmed differently: </translation>
    </message>
    <message>
        <source>Abweichend programmiert: %1</source>
        <translation>Programmed differently: %1</translation>
    </message>
    <message>
        <source>1 Einstellung</source>
        <translation>1 setting</translation>
    </message>
    <message>
        <source>%1 Einstellungen</source>
        <translation>%1 settings</translation>
    </message>
</context>
<context>
    <name>vesk::exitquestion</name>
    <message>
        <source>Änderungen können nicht gesichert werden: der Verlauf %1 lässt sich nicht schreiben.</source>
        <translation>The changes cannot be kept: the history %1 cannot be written.</translation>
    </message>
    <message>
        <source>&quot;Beenden&quot; verwirft die Änderungen. Mit &quot;Abbrechen&quot; bleibt das Fenster offen, und &quot;Speichern&quot; sichert sie in einer Datei.</source>
        <translation>&quot;Quit&quot; discards the changes. &quot;Cancel&quot; keeps the window open, and &quot;Save&quot; keeps them in a file.</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>vesk::filemessage</name>
    <message>
        <source> Datei geladen </source>
        <translation> File loaded </translation>
    </message>
    <message>
        <source>&quot;Datei Laden&quot; abgebrochen</source>
        <translation>&quot;Load file&quot; cancelled</translation>
    </message>
    <message>
        <source> Fehler bei &quot;Datei laden!&quot;</source>
        <translation> Error in &quot;Load file!&quot;</translation>
    </message>
    <message>
        <source> file gespeichert </source>
        <translation> file saved </translation>
    </message>
    <message>
        <source>&quot;Datei Speichern&quot; abgebrochen</source>
        <translation>&quot;Save file&quot; cancelled</translation>
    </message>
    <message>
        <source> Fehler bei &quot;Datei speichern!&quot;</source>
        <translation> Error in &quot;Save file!&quot;</translation>
    </message>
    <message>
        <source>Verlauf nicht überschreibbar: anderen Ordner wählen</source>
        <translation>History cannot be overwritten: choose another folder</translation>
    </message>
    <message>
        <source>&quot;Mit Datei vergleichen&quot; abgebrochen</source>
        <translation>&quot;Compare with file&quot; cancelled</translation>
    </message>
</context>
<context>
    <name>vesk::historymessage</name>
    <message>
        <source>Verlauf nicht gespeichert: Datenordner prüfen</source>
        <translation>History not saved: check the data folder</translation>
    </message>
    <message>
        <source>Sicherung nicht gespeichert, nicht programmiert</source>
        <translation>Backup not saved, not programmed</translation>
    </message>
    <message>
        <source>Die Sicherung kam nicht in den Verlauf: Datenordner prüfen</source>
        <translation>The backup did not reach the history: check the data folder</translation>
    </message>
    <message>
        <source>Sicherung fehlgeschlagen, nicht programmiert</source>
        <translation>Backup failed, not programmed</translation>
    </message>
    <message>
        <source> – ohne Verlauf</source>
        <translation> – no history</translation>
    </message>
    <message>
        <source>Ungesicherte Änderungen vom %1 im Verlauf</source>
        <translation>Unsaved changes of %1 in the history</translation>
    </message>
</context>
<context>
    <name>vesk::plan</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Eigene Adresse B %1 gehört mehreren Geräten der Funkstrecke: jedes braucht seine eigene</source>
        <translation>Own address B %1 belongs to several devices of the radio link: each needs its own</translation>
    </message>
    <message>
        <source>Zieladresse C %1 ist die eigene Adresse B dieses Geräts: es sendet an sich selbst</source>
        <translation>Target address C %1 is the own address B of this device: it sends to itself</translation>
    </message>
    <message>
        <source>Zieladresse C %1 ist die eigene Adresse B keines anderen Geräts der Funkstrecke, obwohl ein Gerät von diesem empfängt</source>
        <translation>Target address C %1 is the own address B of no other device of the radio link, although a device receives from this one</translation>
    </message>
    <message>
        <source>Zieladresse C %1 gehört zu keinem Gerät der Funkstrecke: das letzte Gerät der Kette sendet nach außen</source>
        <translation>Target address C %1 belongs to no device of the radio link: the last device of the chain sends outside</translation>
    </message>
    <message>
        <source>Empfang von Adresse A %1 ist nicht die eigene Adresse B eines Geräts der Funkstrecke, das an dieses sendet</source>
        <translation>Receive from address A %1 is not the own address B of a device of the radio link that sends to this one</translation>
    </message>
    <message>
        <source>Empfang von Adresse A %1 gehört zu keinem Gerät der Funkstrecke: das erste Gerät der Kette empfängt von außen</source>
        <translation>Receive from address A %1 belongs to no device of the radio link: the first device of the chain receives from outside</translation>
    </message>
    <message>
        <source>Fehler A→B nach %1 ist nicht länger als das Meldeintervall des Senders (%2)</source>
        <translation>Error A→B after %1 is not longer than the report interval of the sender (%2)</translation>
    </message>
    <message>
        <source>Fehler A→B nach %1 ist kürzer als drei Meldeintervalle des Senders (%2), wie die Hilfe mindestens empfiehlt</source>
        <translation>Error A→B after %1 is shorter than three report intervals of the sender (%2), the least the help recommends</translation>
    </message>
    <message>
        <source>Normalbetrieb, während %1 derselben Funkstrecke im Broadcastbetrieb arbeiten</source>
        <translation>Normal mode, while %1 of the same radio link work in broadcast mode</translation>
    </message>
    <message>
        <source>Adresse %1 wird in zwei Funkstrecken verwendet</source>
        <translation>Address %1 is used in two radio links</translation>
    </message>
</context>
<context>
    <name>vesk::plantext</name>
    <message>
        <source>Gerät neu auslesen und speichern</source>
        <translation>read the device again and save it</translation>
    </message>
    <message>
        <source>Datei nicht lesbar: Datei und Zugriffsrechte prüfen</source>
        <translation>File not readable: check the file and its permissions</translation>
    </message>
    <message>
        <source>zu lang für eine Konfigurationsdatei: andere Datei wählen</source>
        <translation>too long for a configuration file: choose another file</translation>
    </message>
    <message>
        <source>Zeile %1 ist kein Text: %2</source>
        <translation>Line %1 is no text: %2</translation>
    </message>
    <message>
        <source>Zeile %1 ist keine Zahl von 0 bis 255: %2</source>
        <translation>Line %1 is no number from 0 to 255: %2</translation>
    </message>
    <message>
        <source>Zeile %1 ist kein Portname, den die Datei halten kann: %2</source>
        <translation>Line %1 is no port name the file can hold: %2</translation>
    </message>
    <message>
        <source>keine Konfigurationsdatei: andere Datei wählen</source>
        <translation>no configuration file: choose another file</translation>
    </message>
    <message>
        <source>%1 nicht lesbar: Funkstrecke nicht geprüft</source>
        <translation>%1 not readable: radio link not checked</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Dateien</source>
        <translation>files</translation>
    </message>
    <message>
        <source>Keine Fehler gefunden</source>
        <translation>No errors found</translation>
    </message>
    <message>
        <source>Keine Fehler</source>
        <translation>No errors</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>Warnungen</source>
        <translation>warnings</translation>
    </message>
    <message>
        <source>Vorlage: die Einstellungen im Fenster, mit den Änderungen, die noch nicht gespeichert sind</source>
        <translation>Template: the settings in the window, with the changes not saved yet</translation>
    </message>
    <message>
        <source>Vorlage: die Einstellungen im Fenster (%1)</source>
        <translation>Template: the settings in the window (%1)</translation>
    </message>
    <message>
        <source>Gerät %1: %2,%3,%4</source>
        <translation>Device %1: %2,%3,%4</translation>
    </message>
    <message>
        <source>Funkstrecke</source>
        <translation>Radio link</translation>
    </message>
    <message>
        <source>&quot;Funkstrecke prüfen&quot; abgebrochen</source>
        <translation>&quot;Check radio link&quot; cancelled</translation>
    </message>
    <message>
        <source>&quot;Funkstrecke planen&quot; abgebrochen</source>
        <translation>&quot;Plan radio link&quot; cancelled</translation>
    </message>
    <message>
        <source>%1 %2 nicht zur neuen Funkstrecke mit %3 Geräten und %4 gelöscht.

</source>
        <translation>%1 %2 not part of the new radio link of %3 devices and %4 deleted.

</translation>
    </message>
    <message>
        <source>gehört</source>
        <translation>is</translation>
    </message>
    <message>
        <source>gehören</source>
        <translation>are</translation>
    </message>
    <message>
        <source>wird</source>
        <translation>is</translation>
    </message>
    <message>
        <source>werden</source>
        <translation>are</translation>
    </message>
    <message>
        <source>In %1 gibt es schon:
%2

%3Ersetzen?</source>
        <translation>%1 already holds:
%2

%3Replace?</translation>
    </message>
    <message>
        <source>%1 geschrieben in %2</source>
        <translation>%1 written to %2</translation>
    </message>
    <message>
        <source>%1 geschrieben und %2 gelöscht in %3</source>
        <translation>%1 written and %2 deleted in %3</translation>
    </message>
    <message>
        <source>Ordner %1 nicht angelegt: anderen wählen</source>
        <translation>Folder %1 not made: choose another</translation>
    </message>
    <message>
        <source>%1 nicht geschrieben: Schreibrechte prüfen</source>
        <translation>%1 not written: check write permissions</translation>
    </message>
    <message>
        <source>%1 nicht gelöscht: von Hand löschen</source>
        <translation>%1 not deleted: delete it by hand</translation>
    </message>
    <message>
        <source>Fehler</source>
        <comment>one</comment>
        <translation>error</translation>
    </message>
    <message>
        <source>Fehler</source>
        <comment>several</comment>
        <translation>errors</translation>
    </message>
</context>
<context>
    <name>vesk::portcheck</name>
    <message>
        <source>, Latenz %1 ms</source>
        <translation>, latency %1 ms</translation>
    </message>
    <message>
        <source>, träge</source>
        <translation>, slow</translation>
    </message>
    <message>
        <source>Verbindung: Simulator (ohne Gerät) bereit</source>
        <translation>Connection: simulator (no device) ready</translation>
    </message>
    <message>
        <source>Kein Anschluss eingestellt</source>
        <translation>No port set</translation>
    </message>
    <message>
        <source>Verbindung: %1 geöffnet</source>
        <translation>Connection: %1 open</translation>
    </message>
    <message>
        <source>Anschluss %1 nicht vorhanden</source>
        <translation>Port %1 not present</translation>
    </message>
    <message>
        <source>%1: kein serieller Anschluss</source>
        <translation>%1: no serial port</translation>
    </message>
    <message>
        <source>Kein Zugriff: Gruppe &quot;%1&quot; beitreten, neu anmelden</source>
        <translation>No access: join group &quot;%1&quot;, log in again</translation>
    </message>
    <message>
        <source>Kein Zugriff auf %1</source>
        <translation>No access to %1</translation>
    </message>
    <message>
        <source>%1 von anderem Programm belegt</source>
        <translation>%1 taken by another program</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen</source>
        <translation>%1 does not open</translation>
    </message>
    <message>
        <source>Gerät wird gefragt …</source>
        <translation>Asking the device …</translation>
    </message>
    <message>
        <source>Gerät antwortet, Firmware </source>
        <translation>Device answers, firmware </translation>
    </message>
    <message>
        <source>Anschluss geöffnet, aber kein Gerät antwortet</source>
        <translation>Port open, but no device answers</translation>
    </message>
    <message>
        <source>Leitung sendet ungefragt Daten – kein Gerät</source>
        <translation>Line sends data unasked – no device</translation>
    </message>
    <message>
        <source>Ungeprüft: </source>
        <translation>Not checked: </translation>
    </message>
</context>
<context>
    <name>vesk::rememberedchoice</name>
    <message>
        <source>Auswahl nicht gespeichert: Ordner prüfen</source>
        <translation>Choice not stored: check the folder</translation>
    </message>
    <message>
        <source>Nur bis Programmende: %1 ist keine Datei</source>
        <translation>Until exit only: %1 is no file</translation>
    </message>
</context>
<context>
    <name>vesk::resulttable</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>vesk::searchtext</name>
    <message>
        <source>Gerät wird gesucht …</source>
        <translation>Searching for the device …</translation>
    </message>
    <message>
        <source>Mehrere Geräte antworten: bitte wählen</source>
        <translation>Several devices answer: please choose</translation>
    </message>
    <message>
        <source>Gerät an %1 gewählt, Firmware %2</source>
        <translation>Device at %1 chosen, firmware %2</translation>
    </message>
    <message>
        <source>Kein Anschluss gefunden: Adapter einstecken</source>
        <translation>No port found: plug in the adapter</translation>
    </message>
    <message>
        <source>Kein Gerät antwortet: Gerät einschalten, Kabel prüfen</source>
        <translation>No device answers: switch it on, check the cable</translation>
    </message>
    <message>
        <source>%1   Firmware %2   eigene Adresse %3</source>
        <translation>%1   firmware %2   own address %3</translation>
    </message>
</context>
<context>
    <name>vesk::sheet</name>
    <message>
        <source>(beim Programmieren gesetzt)</source>
        <translation>(set when programming)</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Datum: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>sendet nicht selbst</source>
        <translation>does not send itself</translation>
    </message>
    <message>
        <source>Einstellung</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Bytes ohne Bedeutung, die nicht 0 sind (Byte = Wert): </source>
        <translation>Bytes without a meaning that are not 0 (byte = value): </translation>
    </message>
    <message>
        <source>VESK-01 Standortblatt</source>
        <translation>VESK-01 site sheet</translation>
    </message>
    <message>
        <source> (Fortsetzung)</source>
        <translation> (continued)</translation>
    </message>
    <message>
        <source>Datei: </source>
        <translation>File: </translation>
    </message>
    <message>
        <source> (nicht gespeichert)</source>
        <translation> (not saved)</translation>
    </message>
    <message>
        <source>Funkstrecke</source>
        <translation>Radio link</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Firmware: </source>
        <translation>Firmware: </translation>
    </message>
    <message>
        <source>Fingerabdruck (SHA-256 wie programmiert):</source>
        <translation>Fingerprint (SHA-256 as programmed):</translation>
    </message>
    <message>
        <source>VESK-01 Funkstrecke</source>
        <translation>VESK-01 radio link</translation>
    </message>
    <message>
        <source>Übersicht</source>
        <translation>Overview</translation>
    </message>
    <message>
        <source>Übersicht (Fortsetzung)</source>
        <translation>Overview (continued)</translation>
    </message>
    <message>
        <source>1 Gerät</source>
        <translation>1 device</translation>
    </message>
    <message>
        <source>%1 Geräte</source>
        <translation>%1 devices</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Standort</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Betriebsart</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Prüfung der Funkstrecke</source>
        <translation>Check of the radio link</translation>
    </message>
    <message>
        <source>Keine Fehler und keine Warnungen.</source>
        <translation>No errors and no warnings.</translation>
    </message>
    <message>
        <source>Empfang von Adresse (A)</source>
        <translation>receive from address (A)</translation>
    </message>
    <message>
        <source>eigene Adresse (B)</source>
        <translation>own address (B)</translation>
    </message>
    <message>
        <source>Zieladresse (C)</source>
        <translation>target address (C)</translation>
    </message>
</context>
<context>
    <name>vesk::sheettext</name>
    <message>
        <source>&quot;Als PDF drucken&quot; abgebrochen</source>
        <translation>&quot;Print as PDF&quot; cancelled</translation>
    </message>
    <message>
        <source>PDF gespeichert: %1</source>
        <translation>PDF saved: %1</translation>
    </message>
    <message>
        <source>PDF nicht geschrieben: %1 – anderen Ordner wählen</source>
        <translation>PDF not written: %1 – choose another folder</translation>
    </message>
    <message>
        <source>%1 nicht geschrieben: bitte einen Ordner wählen, in den Sie schreiben dürfen</source>
        <translation>%1 not written: please choose a folder you may write to</translation>
    </message>
</context>
<context>
    <name>vesk::transfertext</name>
    <message>
        <source>Daten erfolgreich gelesen</source>
        <translation>Data read successfully</translation>
    </message>
    <message>
        <source>Daten erfolgreich programmiert</source>
        <translation>Data programmed successfully</translation>
    </message>
    <message>
        <source>Übertragungsfehler bei Byte </source>
        <translation>Transfer error at byte </translation>
    </message>
    <message>
        <source>    ! Verbindung prüfen !</source>
        <translation>    ! Check the connection !</translation>
    </message>
    <message>
        <source>Leitungsstörung bei Byte </source>
        <translation>Line noise at byte </translation>
    </message>
    <message>
        <source>Übertragung abgebrochen bei Byte </source>
        <translation>Transfer stopped at byte </translation>
    </message>
    <message>
        <source> (Simulator)</source>
        <translation> (simulator)</translation>
    </message>
    <message>
        <source>, Gerät: FW %1</source>
        <translation>, device: FW %1</translation>
    </message>
    <message>
        <source> – Port: Simulator</source>
        <translation> – port: simulator</translation>
    </message>
</context>
</TS>
