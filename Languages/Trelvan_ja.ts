<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AcquisitionWnd</name>
    <message>
        <source>Free DDR Space</source>
        <translation>DDR空き容量</translation>
    </message>
    <message>
        <source>Free SD-Card space</source>
        <translation>SDカード空き容量</translation>
    </message>
    <message>
        <source>Free SSD space</source>
        <translation>SSD空き容量</translation>
    </message>
    <message>
        <source>segments</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <source>Free Local Disk space:</source>
        <translation>ローカルディスク空き容量:</translation>
    </message>
</context>
<context>
    <name>AdvancedCfgDlg</name>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>CFA Filter</source>
        <translation>CFAフィルター</translation>
    </message>
    <message>
        <source>TNK</source>
        <translation>TNK</translation>
    </message>
    <message>
        <source>DNR</source>
        <translation>DNR</translation>
    </message>
    <message>
        <source>Anti-alias</source>
        <translation>アンチエイリアス</translation>
    </message>
    <message>
        <source>Sharpen Thr</source>
        <translation>シャープ閾値</translation>
    </message>
</context>
<context>
    <name>AutoExpCfg</name>
    <message>
        <source>Target</source>
        <translation>ターゲット</translation>
    </message>
    <message>
        <source>Darker</source>
        <translation>暗く</translation>
    </message>
    <message>
        <source>Brighter</source>
        <translation>明るく</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>フィードバック</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>少</translation>
    </message>
    <message>
        <source>More</source>
        <translation>多</translation>
    </message>
    <message>
        <source>Exposure Range</source>
        <translation>露光範囲</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Min Exp</source>
        <translation>最小露光</translation>
    </message>
    <message>
        <source>Max Exp</source>
        <translation>最大露光</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
</context>
<context>
    <name>CamIPAddress</name>
    <message>
        <source>Edit Camera IP Address</source>
        <translation>カメラのIPアドレスの編集</translation>
    </message>
    <message>
        <source>Current IP Address:</source>
        <translation>現在のIPアドレス:</translation>
    </message>
    <message>
        <source>New IP Address:</source>
        <translation>新しいIPアドレス:</translation>
    </message>
    <message>
        <source>Subnet Mask:</source>
        <translation>サブネットマスク:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CamInfoDlg</name>
    <message>
        <source>Camera Information</source>
        <translation>カメラ情報</translation>
    </message>
    <message>
        <source>Camera info</source>
        <translation>カメラ情報</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>サブネットマスク</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Firmware Versions</source>
        <translation>ファームウェアバージョン</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MACアドレス</translation>
    </message>
    <message>
        <source>DDR Size</source>
        <translation>DDRサイズ</translation>
    </message>
    <message>
        <source>SSD Size</source>
        <translation>SSDサイズ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>images</source>
        <translation>枚</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Segment %1 
</source>
        <translation>セグメント %1 
</translation>
    </message>
</context>
<context>
    <name>CamLabel</name>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>モノクロ</translation>
    </message>
    <message>
        <source>Invalid IP Address!!!</source>
        <translation>無効なIPアドレス!!!</translation>
    </message>
</context>
<context>
    <name>Config3D</name>
    <message>
        <source>Interlaced
A/B</source>
        <translation>インターレース
A/B</translation>
    </message>
    <message>
        <source>Interlaced
B/A</source>
        <translation>インターレース
B/A</translation>
    </message>
    <message>
        <source>Anaglyph
A-B</source>
        <translation>アナグリフ
A-B</translation>
    </message>
    <message>
        <source>Anaglyph
B-A</source>
        <translation>アナグリフ
B-A</translation>
    </message>
    <message>
        <source>Superposed
A/B</source>
        <translation>重ね合わせ
A/B</translation>
    </message>
    <message>
        <source>Superposed
B/A</source>
        <translation>重ね合わせ
B/A</translation>
    </message>
    <message>
        <source>A over B</source>
        <translation>A の上に B</translation>
    </message>
    <message>
        <source>B over A</source>
        <translation>B の上に A</translation>
    </message>
    <message>
        <source>Side by Side
A-B</source>
        <translation>横並び
A-B</translation>
    </message>
    <message>
        <source>Side by Side
B-A</source>
        <translation>横並び
B-A</translation>
    </message>
    <message>
        <source>Show Stereo
Window</source>
        <translation>ステレオ
ウィンドウ表示</translation>
    </message>
</context>
<context>
    <name>ConfigDlg</name>
    <message>
        <source>Network Adapter</source>
        <translation>ネットワークアダプタ</translation>
    </message>
    <message>
        <source>Network Performance</source>
        <translation>ネットワーク性能</translation>
    </message>
    <message>
        <source>Ethernet Datagram Size</source>
        <translation>Ethernetデータグラムサイズ</translation>
    </message>
    <message>
        <source>Exposure Format</source>
        <translation>露光の表示形式</translation>
    </message>
    <message>
        <source>PCIe DMA buffer size</source>
        <translation>PCIe DMAバッファサイズ</translation>
    </message>
    <message>
        <source>Allow multiple acquisitions in camera DDR</source>
        <translation>カメラDDRに複数の撮影を許可</translation>
    </message>
    <message>
        <source>Acquisition Folder Name</source>
        <translation>撮影フォルダー名</translation>
    </message>
    <message>
        <source>Save multi-camera images</source>
        <translation>マルチカメラ画像の保存</translation>
    </message>
    <message>
        <source>After the Acquisition</source>
        <translation>撮影後の動作</translation>
    </message>
    <message>
        <source>Enable Trace</source>
        <translation>トレースを有効化</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Show images with OpenGL</source>
        <translation>OpenGLで画像を表示</translation>
    </message>
    <message>
        <source>Trigger Hot Key</source>
        <translation>トリガーのホットキー</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>最適</translation>
    </message>
    <message>
        <source>1500 (standard)</source>
        <translation>1500 (標準)</translation>
    </message>
    <message>
        <source>2920</source>
        <translation>2920</translation>
    </message>
    <message>
        <source>4360</source>
        <translation>4360</translation>
    </message>
    <message>
        <source>5800</source>
        <translation>5800</translation>
    </message>
    <message>
        <source>7240</source>
        <translation>7240</translation>
    </message>
    <message>
        <source>8680</source>
        <translation>8680</translation>
    </message>
    <message>
        <source>General Options</source>
        <translation>一般オプション</translation>
    </message>
    <message>
        <source>Download Folder:</source>
        <translation>ダウンロードフォルダー:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
    <message>
        <source>Camera Filter:</source>
        <translation>カメラフィルター:</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Giga-Ethernet</source>
        <translation>Giga-Ethernet</translation>
    </message>
    <message>
        <source>PCIe / TB3</source>
        <translation>PCIe / TB3</translation>
    </message>
    <message>
        <source> Camera </source>
        <translation> カメラ </translation>
    </message>
    <message>
        <source> Download </source>
        <translation> ダウンロード </translation>
    </message>
    <message>
        <source>Delete camera layouts</source>
        <translation>カメラレイアウトを削除</translation>
    </message>
    <message>
        <source> General </source>
        <translation> 一般 </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>BROADCAST</source>
        <translation>すべてのアダプタ</translation>
    </message>
    <message>
        <source>Microseconds</source>
        <translation>マイクロ秒</translation>
    </message>
    <message>
        <source>Shutter Angle</source>
        <translation>シャッター角度</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>Automatic (date and time)</source>
        <translation>自動 (日付と時刻)</translation>
    </message>
    <message>
        <source>Edit when save</source>
        <translation>保存時に編集</translation>
    </message>
    <message>
        <source>In separate folders</source>
        <translation>別々のフォルダー</translation>
    </message>
    <message>
        <source>In the same folder</source>
        <translation>同じフォルダー</translation>
    </message>
    <message>
        <source>Go to Playback Page</source>
        <translation>再生ページへ移動</translation>
    </message>
    <message>
        <source>Download, arm (DDR) or add new segment (SSD)</source>
        <translation>ダウンロード/アーム(DDR)/セグメント追加(SSD)</translation>
    </message>
    <message>
        <source>Start playback</source>
        <translation>再生開始</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Dark Gray</source>
        <translation>ダークグレー</translation>
    </message>
    <message>
        <source>Solid Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>German</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>イタリア語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Open Download Folder</source>
        <translation>ダウンロードフォルダーを開く</translation>
    </message>
</context>
<context>
    <name>DailyFldEdit</name>
    <message>
        <source>Edit Name:</source>
        <translation>名前の編集:</translation>
    </message>
</context>
<context>
    <name>GammaCfg</name>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>リニア</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>ガンマ</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>%1 1</source>
        <translation>%1 1</translation>
    </message>
    <message>
        <source>%1 2</source>
        <translation>%1 2</translation>
    </message>
</context>
<context>
    <name>HistogramDsp</name>
    <message>
        <source>LUMA</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>YUV</source>
        <translation>YUV</translation>
    </message>
    <message>
        <source>SCOPE</source>
        <translation>スコープ</translation>
    </message>
</context>
<context>
    <name>ImageCfg</name>
    <message>
        <source>Gain</source>
        <translation>ゲイン</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>シャープネス</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>コントラスト</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>色相</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Flip
Horz</source>
        <translation>左右
反転</translation>
    </message>
    <message>
        <source>Flip
Vert</source>
        <translation>上下
反転</translation>
    </message>
    <message>
        <source>Crosshair</source>
        <translation>十字線</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>270</source>
        <translation>270</translation>
    </message>
    <message>
        <source>Rot
%1</source>
        <translation>回転
%1</translation>
    </message>
</context>
<context>
    <name>LensControl</name>
    <message>
        <source>Lens Control</source>
        <translation>レンズ制御</translation>
    </message>
    <message>
        <source>Focus [m]</source>
        <translation>フォーカス [m]</translation>
    </message>
    <message>
        <source>Iris [F#]</source>
        <translation>アイリス [F#]</translation>
    </message>
    <message>
        <source>Zoom [mm]</source>
        <translation>ズーム [mm]</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>フォーカス</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>アイリス</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Prime</source>
        <translation>単焦点</translation>
    </message>
</context>
<context>
    <name>LutCfg</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>User LUT</source>
        <translation>ユーザーLUT</translation>
    </message>
    <message>
        <source>LUT A</source>
        <translation>LUT A</translation>
    </message>
    <message>
        <source>LUT B</source>
        <translation>LUT B</translation>
    </message>
    <message>
        <source>LUT C</source>
        <translation>LUT C</translation>
    </message>
    <message>
        <source>LUT D</source>
        <translation>LUT D</translation>
    </message>
    <message>
        <source>LUT E</source>
        <translation>LUT E</translation>
    </message>
    <message>
        <source>Gamma 1.4</source>
        <translation>Gamma 1.4</translation>
    </message>
    <message>
        <source>Gamma 1.8</source>
        <translation>Gamma 1.8</translation>
    </message>
    <message>
        <source>Gamma 2.0</source>
        <translation>Gamma 2.0</translation>
    </message>
    <message>
        <source>REC 709</source>
        <translation>REC 709</translation>
    </message>
    <message>
        <source>BT 2020</source>
        <translation>BT 2020</translation>
    </message>
    <message>
        <source>Reset
User LUT</source>
        <translation>ユーザーLUT
リセット</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Exit full screen (F11)</source>
        <translation>全画面表示を終了 (F11)</translation>
    </message>
    <message>
        <source>Full screen (F11)</source>
        <translation>全画面表示 (F11)</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>オプション...</translation>
    </message>
    <message>
        <source>Sarnik</source>
        <translation>Sarnik</translation>
    </message>
    <message>
        <source>Manual...</source>
        <translation>マニュアル...</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>About Trelvan</source>
        <translation>Trelvan について</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Trelvan&lt;/b&gt;&lt;br/&gt;Touch screen application for Windows and MAC OSX&lt;br/&gt;Version &lt;b&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Trelvan&lt;/b&gt;&lt;br/&gt;Windows および MAC OSX 用タッチスクリーンアプリケーション&lt;br/&gt;バージョン &lt;b&gt;</translation>
    </message>
    <message>
        <source>&lt;/b&gt;&lt;br/&gt;Copyright KXV. All rights reserved.&lt;/p&gt;</source>
        <translation>&lt;/b&gt;&lt;br/&gt;Copyright KXV. All rights reserved.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>アイドル</translation>
    </message>
    <message>
        <source>Recording Pre-Trigger</source>
        <translation>プリトリガー記録中</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Recording Post-Trigger</source>
        <translation>ポストトリガー記録中</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Detached</source>
        <translation>デタッチ</translation>
    </message>
    <message>
        <source>Image %1 of %2 (Pos: %3 Time: %4 s)</source>
        <translation>画像 %1 / %2 (位置: %3 時間: %4 s)</translation>
    </message>
    <message>
        <source>Image %1 of %2 (BROC: %3 - Pos: %4 - Time: %5 s)</source>
        <translation>画像 %1 / %2 (BROC: %3 - 位置: %4 - 時間: %5 s)</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>ダウンロード中...</translation>
    </message>
    <message>
        <source>Saving to Disk (%1%)...</source>
        <translation>ディスクに保存中 (%1%)...</translation>
    </message>
    <message>
        <source>Recording BROC %1/%2...</source>
        <translation>BROC記録中 %1/%2...</translation>
    </message>
    <message>
        <source>Streaming to disk...</source>
        <translation>ディスクへストリーミング中...</translation>
    </message>
    <message>
        <source>Received Trigger</source>
        <translation>トリガー受信</translation>
    </message>
    <message>
        <source>Waiting for Trigger</source>
        <translation>トリガー待ち</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>上位</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>中位</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>下位</translation>
    </message>
    <message>
        <source>Initializing camera(s)...
Please wait!</source>
        <translation>カメラを初期化中...
お待ちください。</translation>
    </message>
    <message>
        <source>Configuring the camera for first use (%p%)</source>
        <translation>カメラの初期設定中 (%p%)</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>Exp</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>FPS</source>
        <translation>FPS</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Sync-In</source>
        <translation>同期入力</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>%1 (Max: 360)</source>
        <translation>%1 (最大: 360)</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>%1 (Max: %2 us)</source>
        <translation>%1 (最大: %2 us)</translation>
    </message>
    <message>
        <source>%1 (Max: %2 fps)</source>
        <translation>%1 (最大: %2 fps)</translation>
    </message>
    <message>
        <source>Speed: %1 fps</source>
        <translation>速度: %1 fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>バッファ</translation>
    </message>
    <message>
        <source>The camera did not accept the setting.</source>
        <translation>カメラが設定を受け付けませんでした。</translation>
    </message>
    <message>
        <source>Downloading RAW image %v of %m (%p%)</source>
        <translation>RAW画像をダウンロード中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading TIF image %v of %m (%p%)</source>
        <translation>TIF画像をダウンロード中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading JPG image %v of %m (%p%)</source>
        <translation>JPG画像をダウンロード中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading PNG image %v of %m (%p%)</source>
        <translation>PNG画像をダウンロード中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Downloading to SSD (%p%)</source>
        <translation>SSDへダウンロード中 (%p%)</translation>
    </message>
    <message>
        <source>Downloading to video image %v of %m (%p%)</source>
        <translation>ビデオへダウンロード中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Uploading from SSD (%p%)</source>
        <translation>SSDからアップロード中 (%p%)</translation>
    </message>
    <message>
        <source>Downloading compressed image %v of %m (%p%)</source>
        <translation>圧縮画像をダウンロード中 %v / %m (%p%)</translation>
    </message>
    <message>
        <source>Streaming data saved to folder: &apos;%1&apos;. Open saved file?</source>
        <translation>ストリーミングデータをフォルダー「%1」に保存しました。保存したファイルを開きますか？</translation>
    </message>
    <message>
        <source>Unable to continue streaming because the disk is full. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation>ディスクがいっぱいのため、ストリーミングを続行できません。ストリーミングデータはフォルダー「%1」に保存されました。</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk because the disk is full (&apos;%1&apos;).</source>
        <translation>ディスクがいっぱいのため、ディスクへのストリーミングを開始できません（&apos;%1&apos;）。</translation>
    </message>
    <message>
        <source>Unable to continue streaming because the file cannot be open (&apos;%1&apos;)</source>
        <translation>ファイルを開けないため、ストリーミングを続行できません (「%1」)</translation>
    </message>
    <message>
        <source>Stream to disk override. Streaming data saved to folder: &apos;%1&apos;</source>
        <translation>ディスクへのストリーミングが中断されました。ストリーミングデータはフォルダー「%1」に保存されました。</translation>
    </message>
    <message>
        <source>No user manual is installed with this program.</source>
        <translation>このプログラムにはユーザーマニュアルがインストールされていません。</translation>
    </message>
    <message>
        <source>The user manual could not be opened. It is the file &apos;%1&apos;.</source>
        <translation>ユーザーマニュアルを開けませんでした。ファイルは &apos;%1&apos; です。</translation>
    </message>
</context>
<context>
    <name>MessageDlg</name>
    <message>
        <source>Unable to open camera.</source>
        <translation>カメラを開けません。</translation>
    </message>
    <message>
        <source>No images available for download.</source>
        <translation>ダウンロードできる画像がありません。</translation>
    </message>
    <message>
        <source>Invalid minimum and maximum values for donwload.</source>
        <translation>ダウンロードの最小値と最大値が無効です。</translation>
    </message>
    <message>
        <source>The download has been aborted.</source>
        <translation>ダウンロードを中止しました。</translation>
    </message>
    <message>
        <source>Unable to download the images.</source>
        <translation>画像をダウンロードできません。</translation>
    </message>
    <message>
        <source>Master/Slave time out. The cameras are not properly connected. Please make sure that the &apos;Master&apos; camera Sync Out is connected to the &apos;Slave&apos; camera Sync In.</source>
        <translation>マスター/スレーブがタイムアウトしました。カメラが正しく接続されていません。「マスター」カメラの Sync Out が「スレーブ」カメラの Sync In に接続されていることを確認してください。</translation>
    </message>
    <message>
        <source>Unable to update the camera IP Address.</source>
        <translation>カメラのIPアドレスを更新できません。</translation>
    </message>
    <message>
        <source>Abort the download?</source>
        <translation>ダウンロードを中止しますか？</translation>
    </message>
    <message>
        <source>All images in memory are about to be deleted. Continue?</source>
        <translation>メモリ内のすべての画像が削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>All images in the SSD are about to be deleted. Continue?</source>
        <translation>SSD内のすべての画像が削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>The default download folder is unavailable. Please open the Options window and select a valid folder to download the images.</source>
        <translation>デフォルトのダウンロードフォルダーを使用できません。オプション画面を開き、画像のダウンロード先として有効なフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>The control of the camera has been taken by another computer. Click the Pause/Restart button to get the control back.</source>
        <translation>カメラの制御が別のコンピューターに移りました。制御を取り戻すには、一時停止/再開ボタンをクリックしてください。</translation>
    </message>
    <message>
        <source>Before opening the camera, the IP address should be changed.</source>
        <translation>カメラを開く前に、IPアドレスを変更してください。</translation>
    </message>
    <message>
        <source>The camera is armed. Stop the camera before exit?</source>
        <translation>カメラがアーム中です。終了する前にカメラを停止しますか？</translation>
    </message>
    <message>
        <source>The cameras are armed. Stop the cameras before exit?</source>
        <translation>複数のカメラがアーム中です。終了する前にすべてのカメラを停止しますか？</translation>
    </message>
    <message>
        <source>Restart Trelvan to change language.</source>
        <translation>言語を変更するには Trelvan を再起動してください。</translation>
    </message>
    <message>
        <source>No layout files for the connected cameras.</source>
        <translation>接続中のカメラのレイアウトファイルがありません。</translation>
    </message>
    <message>
        <source>No cameras available. The layout files cannot be loaded.</source>
        <translation>使用できるカメラがありません。レイアウトファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The camera(s) layout has been successfully saved.</source>
        <translation>カメラのレイアウトを保存しました。</translation>
    </message>
    <message>
        <source>Unable to save the camera(s) layout.</source>
        <translation>カメラのレイアウトを保存できません。</translation>
    </message>
    <message>
        <source>Video output is set to &apos;HDMI/SDI-only&apos;. Playback and live images will be displayed only on video output.</source>
        <translation>映像出力が「HDMI/SDIのみ」に設定されています。再生画像とライブ画像は映像出力にのみ表示されます。</translation>
    </message>
    <message>
        <source>All the camera layouts will be deleted. Continue?</source>
        <translation>すべてのカメラレイアウトが削除されます。続行しますか？</translation>
    </message>
    <message>
        <source>Camera memory is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review the recorded images and/or save them.</source>
        <translation>カメラのメモリがいっぱいです。フォーマットして再開するには「Yes」を押してください。記録した画像を確認または保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>Camera SSD/SD-Card is full. Press &apos;Yes&apos; to format and restart. Press &apos;No&apos; to review recorded images and/or save them.</source>
        <translation>カメラのSSD/SDカードがいっぱいです。フォーマットして再開するには「Yes」を押してください。記録した画像を確認または保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>The acquired sequence is going to be overwritten. Press &apos;Yes&apos; to start recording. Press &apos;No&apos; to return to previous view and save images.</source>
        <translation>撮影したシーケンスが上書きされます。記録を開始するには「Yes」を押してください。前の画面に戻って画像を保存するには「No」を押してください。</translation>
    </message>
    <message>
        <source>The images stored in the SSD will be erased. Continue?</source>
        <translation>SSDに保存された画像が消去されます。続行しますか？</translation>
    </message>
    <message>
        <source>The acquisition cannot be erased from the SSD</source>
        <translation>SSDから撮影データを消去できません</translation>
    </message>
    <message>
        <source>Do you wish to load current segment images from SSD to DDR?</source>
        <translation>現在のセグメントの画像をSSDからDDRに読み込みますか？</translation>
    </message>
    <message>
        <source>Unable to start streaming to disk.</source>
        <translation>ディスクへのストリーミングを開始できません。</translation>
    </message>
    <message>
        <source>Automatic backup mode is on. The camera will be armed at next power cycle. Exit Trelvan power cycle the camera.</source>
        <translation>自動バックアップモードがオンです。次回の電源投入時にカメラがアームされます。Trelvan を終了し、カメラの電源を入れ直してください。</translation>
    </message>
    <message>
        <source>Delete latest segment?</source>
        <translation>最新のセグメントを削除しますか？</translation>
    </message>
    <message>
        <source>Please select one of the options below.
- Click &apos;Yes&apos; to set the current frame as frame 0 (trigger frame) and change pre-trigger.
- Click &apos;No&apos; to set the current frame as frame %1 (first frame).
- Click &apos;Cancel&apos; to exit without changes.</source>
        <translation>以下のいずれかを選択してください。
- 「Yes」: 現在のフレームをフレーム 0 (トリガーフレーム) にし、プリトリガーを変更します。
- 「No」: 現在のフレームをフレーム %1 (最初のフレーム) にします。
- 「Cancel」: 変更せずに終了します。</translation>
    </message>
    <message>
        <source>Restart Trelvan to change display option.</source>
        <translation>表示オプションを変更するには Trelvan を再起動してください。</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Restart streaming?</source>
        <translation>メモリ転送がオーバーフローしました。ストリーミングを再開しますか？</translation>
    </message>
    <message>
        <source>Memory transfer overflow. Increase number of frames?</source>
        <translation>メモリ転送がオーバーフローしました。フレーム数を増やしますか？</translation>
    </message>
    <message>
        <source>Raw file successfully donwloaded. Open downloaded file?</source>
        <translation>RAWファイルのダウンロードが完了しました。ダウンロードしたファイルを開きますか？</translation>
    </message>
    <message>
        <source>Trelvan</source>
        <translation>Trelvan</translation>
    </message>
</context>
<context>
    <name>PixDepthCfg</name>
    <message>
        <source>upper</source>
        <translation>上位</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>中位</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>下位</translation>
    </message>
    <message>
        <source>720p
60Hz</source>
        <translation>720p
60Hz</translation>
    </message>
    <message>
        <source>1080p
60Hz</source>
        <translation>1080p
60Hz</translation>
    </message>
    <message>
        <source>1080p
25Hz</source>
        <translation>1080p
25Hz</translation>
    </message>
    <message>
        <source>1080p
24Hz</source>
        <translation>1080p
24Hz</translation>
    </message>
    <message>
        <source>1080p
30Hz</source>
        <translation>1080p
30Hz</translation>
    </message>
    <message>
        <source>1080p
50Hz</source>
        <translation>1080p
50Hz</translation>
    </message>
    <message>
        <source>720p
50Hz</source>
        <translation>720p
50Hz</translation>
    </message>
    <message>
        <source>720p
30Hz</source>
        <translation>720p
30Hz</translation>
    </message>
    <message>
        <source>720p
25Hz</source>
        <translation>720p
25Hz</translation>
    </message>
    <message>
        <source>720p
24Hz</source>
        <translation>720p
24Hz</translation>
    </message>
    <message>
        <source>%1 bit
%2</source>
        <translation>%1 bit
%2</translation>
    </message>
    <message>
        <source>%1 bit</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>PC
Output</source>
        <translation>PC
出力</translation>
    </message>
    <message>
        <source>HDMI
Output</source>
        <translation>HDMI
出力</translation>
    </message>
    <message>
        <source>HDSDI
Output</source>
        <translation>HDSDI
出力</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>オーバーレイ</translation>
    </message>
</context>
<context>
    <name>QAcqToolbar</name>
    <message>
        <source>Delete latest segment</source>
        <translation>最新のセグメントを削除</translation>
    </message>
    <message>
        <source>Click to erase the full memory</source>
        <translation>クリックしてメモリ全体を消去</translation>
    </message>
    <message>
        <source>Show segments info</source>
        <translation>セグメント情報を表示</translation>
    </message>
</context>
<context>
    <name>QCfgBotBtnToolbar</name>
    <message>
        <source>CAM
A</source>
        <translation>CAM
A</translation>
    </message>
    <message>
        <source>CAM
B</source>
        <translation>CAM
B</translation>
    </message>
    <message>
        <source>CAM
AB</source>
        <translation>CAM
AB</translation>
    </message>
    <message>
        <source>Lens
Control</source>
        <translation>レンズ
制御</translation>
    </message>
    <message>
        <source>Pixel
Depth</source>
        <translation>ピクセル
深度</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Color
Balance</source>
        <translation>カラー
バランス</translation>
    </message>
    <message>
        <source>LUT</source>
        <translation>LUT</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>ガンマ</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>ヒストグラム</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Pixel Depth
Video Output</source>
        <translation>ピクセル深度
映像出力</translation>
    </message>
</context>
<context>
    <name>QCfgTopBtnToolbar</name>
    <message>
        <source>Camera
Control</source>
        <translation>カメラ
制御</translation>
    </message>
    <message>
        <source>Decimated</source>
        <translation>間引き</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>フル</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Toggle low light mode</source>
        <translation>低照度モードの切替</translation>
    </message>
    <message>
        <source>Decrease exposure by half of F-Stop</source>
        <translation>露光を1/2段下げる</translation>
    </message>
    <message>
        <source>Increase exposure by half of F-Stop</source>
        <translation>露光を1/2段上げる</translation>
    </message>
    <message>
        <source>Toggle auto-exposure mode</source>
        <translation>自動露光モードの切替</translation>
    </message>
</context>
<context>
    <name>QRoiControl</name>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
</context>
<context>
    <name>QStatusProgBar</name>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>QSysBtnToolbar</name>
    <message>
        <source>Go to left</source>
        <translation>左へ移動</translation>
    </message>
    <message>
        <source>Go to right</source>
        <translation>右へ移動</translation>
    </message>
    <message>
        <source>System Menu</source>
        <translation>システムメニュー</translation>
    </message>
    <message>
        <source>Time stamp</source>
        <translation>タイムスタンプ</translation>
    </message>
    <message>
        <source>Enumerate cameras</source>
        <translation>カメラを検出</translation>
    </message>
    <message>
        <source>Load camera(s) layout</source>
        <translation>カメラレイアウトを読み込む</translation>
    </message>
    <message>
        <source>Save current camera(s) layout</source>
        <translation>現在のカメラレイアウトを保存</translation>
    </message>
    <message>
        <source>Download images</source>
        <translation>画像をダウンロード</translation>
    </message>
    <message>
        <source>Edit daily folder</source>
        <translation>日付フォルダーを編集</translation>
    </message>
    <message>
        <source>Zoom Selection</source>
        <translation>ズーム選択</translation>
    </message>
    <message>
        <source>Trigger!</source>
        <translation>トリガー!</translation>
    </message>
    <message>
        <source>Set zero position</source>
        <translation>ゼロ位置を設定</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>再生速度</translation>
    </message>
    <message>
        <source>First image</source>
        <translation>最初の画像</translation>
    </message>
    <message>
        <source>Previous image</source>
        <translation>前の画像</translation>
    </message>
    <message>
        <source>Rewind</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Playback Stop</source>
        <translation>再生停止</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>順方向再生</translation>
    </message>
    <message>
        <source>Next image</source>
        <translation>次の画像</translation>
    </message>
    <message>
        <source>Last image</source>
        <translation>最後の画像</translation>
    </message>
    <message>
        <source>Direct/Loop Playback</source>
        <translation>単発/ループ再生</translation>
    </message>
</context>
<context>
    <name>QZoomControl</name>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>400%</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300%</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>75%</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
</context>
<context>
    <name>RadialWidget</name>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>バッファ</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>シャッター</translation>
    </message>
    <message>
        <source>Streaming</source>
        <translation>ストリーミング</translation>
    </message>
</context>
<context>
    <name>RecordLen</name>
    <message>
        <source>DDR</source>
        <translation>DDR</translation>
    </message>
    <message>
        <source>SSD
Off</source>
        <translation>SSD
オフ</translation>
    </message>
    <message>
        <source>Stream
To Disk</source>
        <translation>ディスクへ
ストリーム</translation>
    </message>
    <message>
        <source>SSD
Backup</source>
        <translation>SSD
バックアップ</translation>
    </message>
    <message>
        <source>Set to
Maximum</source>
        <translation>最大に
設定</translation>
    </message>
    <message>
        <source>Set 100%
pre-trigger</source>
        <translation>プリトリガー
100%</translation>
    </message>
    <message>
        <source>BROC</source>
        <translation>BROC</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Volumes</source>
        <translation>ボリューム</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>無制限</translation>
    </message>
    <message>
        <source>Max Length</source>
        <translation>最大長</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>記録長</translation>
    </message>
    <message>
        <source>Pre-Trigger</source>
        <translation>プリトリガー</translation>
    </message>
    <message>
        <source>BROC Length</source>
        <translation>BROC長</translation>
    </message>
    <message>
        <source>Streaming Length</source>
        <translation>ストリーミング長</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Auto backup at next power cycle</source>
        <translation>次回電源投入時に自動バックアップ</translation>
    </message>
    <message>
        <source>Restart from first undone segment</source>
        <translation>未完了の最初のセグメントから再開</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>セグメント</translation>
    </message>
    <message>
        <source>Streaming: %1 fps at most</source>
        <translation>ストリーミング: 最大 %1 fps</translation>
    </message>
</context>
<context>
    <name>RecordedSegment</name>
    <message>
        <source>(%1x%2)
%3 s (%4 s pre-trigger)
%5 fps - %6º (%7 us)</source>
        <translation>(%1x%2)
%3 s (プリトリガー %4 s)
%5 fps - %6º (%7 us)</translation>
    </message>
</context>
<context>
    <name>SaveCfgOpt</name>
    <message>
        <source>Save
Layout</source>
        <translation>レイアウト
保存</translation>
    </message>
</context>
<context>
    <name>SaveImgOpt</name>
    <message>
        <source>File format of the download</source>
        <translation>ダウンロードのファイル形式</translation>
    </message>
    <message>
        <source>Format
%1</source>
        <translation>形式
%1</translation>
    </message>
    <message>
        <source>Save
%1</source>
        <translation>保存
%1</translation>
    </message>
    <message>
        <source>Save all
%1</source>
        <translation>全保存
%1</translation>
    </message>
</context>
<context>
    <name>StreamProgress</name>
    <message>
        <source>Streaming time:</source>
        <translation>ストリーミング時間:</translation>
    </message>
    <message>
        <source>2 s</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>Remaining time:</source>
        <translation>残り時間:</translation>
    </message>
    <message>
        <source>Disk status:</source>
        <translation>ディスク状態:</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>準備完了</translation>
    </message>
    <message>
        <source>Available computer memory:</source>
        <translation>コンピューターの空きメモリ:</translation>
    </message>
    <message>
        <source>99.9%</source>
        <translation>99.9%</translation>
    </message>
    <message>
        <source>Available ZQ-RT memory:</source>
        <translation>ZQ-RTの空きメモリ:</translation>
    </message>
    <message>
        <source>Stop streaming</source>
        <translation>ストリーミング停止</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>0 s</source>
        <translation>0 s</translation>
    </message>
    <message>
        <source>Saving Images...</source>
        <translation>画像を保存中...</translation>
    </message>
</context>
<context>
    <name>SyncInCfg</name>
    <message>
        <source>Internal</source>
        <translation>内部</translation>
    </message>
    <message>
        <source>Ext Edge-high</source>
        <translation>外部 立上りエッジ</translation>
    </message>
    <message>
        <source>Ext Edge-low</source>
        <translation>外部 立下りエッジ</translation>
    </message>
    <message>
        <source>Ext Pulse-high</source>
        <translation>外部 Highパルス</translation>
    </message>
    <message>
        <source>Ext Pulse-low</source>
        <translation>外部 Lowパルス</translation>
    </message>
    <message>
        <source>A/B Internal</source>
        <translation>A/B 内部</translation>
    </message>
    <message>
        <source>A Master / B Slave</source>
        <translation>A マスター / B スレーブ</translation>
    </message>
    <message>
        <source>B Master / A Slave</source>
        <translation>B マスター / A スレーブ</translation>
    </message>
    <message>
        <source>A/B Ext Edge-high</source>
        <translation>A/B 外部 立上りエッジ</translation>
    </message>
    <message>
        <source>A/B Ext Edge-low</source>
        <translation>A/B 外部 立下りエッジ</translation>
    </message>
    <message>
        <source>Detect
Master Camera</source>
        <translation>マスター
カメラ検出</translation>
    </message>
    <message>
        <source>Invert Master Sync-Out</source>
        <translation>マスター同期出力を反転</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>TimeStampDlg</name>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Camera Name</source>
        <translation>カメラ名</translation>
    </message>
    <message>
        <source>Acquisition Name</source>
        <translation>撮影名</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Frame Index</source>
        <translation>フレーム番号</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>露光</translation>
    </message>
    <message>
        <source>Time from Trigger</source>
        <translation>トリガーからの時間</translation>
    </message>
    <message>
        <source>Time from Start</source>
        <translation>開始からの時間</translation>
    </message>
    <message>
        <source>IRIG/GPS/PTP Time</source>
        <translation>IRIG/GPS/PTP 時刻</translation>
    </message>
    <message>
        <source>Leap seconds</source>
        <translation>うるう秒</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>起点</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Precision [digits]</source>
        <translation>精度 [桁]</translation>
    </message>
    <message>
        <source>UTC Offset</source>
        <translation>UTCオフセット</translation>
    </message>
    <message>
        <source>Time Stamp Configuration</source>
        <translation>タイムスタンプ設定</translation>
    </message>
    <message>
        <source>Enable time stamp.</source>
        <translation>タイムスタンプを有効にする</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>共通設定</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p align=center&gt;&lt;font color=#fff&gt;&lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;br/&gt;&lt;font color=#FFAA34&gt;&lt;b&gt;%2&lt;/b&gt;&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>フォント名</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>フォントの色</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Top-Left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top-Center</source>
        <translation>上中央</translation>
    </message>
    <message>
        <source>Top-Right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom-Left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom-Center</source>
        <translation>下中央</translation>
    </message>
    <message>
        <source>Bottom-Right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Center-Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>サンプル</translation>
    </message>
</context>
<context>
    <name>TimeStampSettings</name>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Gray 50%</source>
        <translation>グレー 50%</translation>
    </message>
    <message>
        <source>Gray 25%</source>
        <translation>グレー 25%</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>暗い赤</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>オレンジ</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>シアン</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>マゼンタ</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>暗い黄</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>暗い緑</translation>
    </message>
    <message>
        <source>Dark Cyan</source>
        <translation>暗いシアン</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>暗い青</translation>
    </message>
    <message>
        <source>Dark Magenta</source>
        <translation>暗いマゼンタ</translation>
    </message>
    <message>
        <source>Dark Orange</source>
        <translation>暗いオレンジ</translation>
    </message>
</context>
<context>
    <name>TouchPad</name>
    <message>
        <source>Touch Pad</source>
        <translation>タッチパッド</translation>
    </message>
    <message>
        <source>&lt;-</source>
        <translation>&lt;-</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>TriggerCfg</name>
    <message>
        <source>Rising-edge</source>
        <translation>立上りエッジ</translation>
    </message>
    <message>
        <source>Falling-edge</source>
        <translation>立下りエッジ</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>モーション</translation>
    </message>
    <message>
        <source>Switch-C</source>
        <translation>Switch-C</translation>
    </message>
    <message>
        <source>Average
change</source>
        <translation>平均
変化</translation>
    </message>
    <message>
        <source>Average
increase</source>
        <translation>平均
増加</translation>
    </message>
    <message>
        <source>Average
decrease</source>
        <translation>平均
減少</translation>
    </message>
    <message>
        <source>Motion
detection</source>
        <translation>動き
検出</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>レベル</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
</context>
<context>
    <name>WhiteBalCfg</name>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Target Off</source>
        <translation>ターゲット オフ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>色温度</translation>
    </message>
    <message>
        <source>&lt;p&gt;%1&lt;br/&gt;%2&lt;/font&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;%1&lt;br/&gt;%2&lt;/font&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>ゲイン</translation>
    </message>
    <message>
        <source>Pedestal</source>
        <translation>ペデスタル</translation>
    </message>
    <message>
        <source>Target On</source>
        <translation>ターゲット オン</translation>
    </message>
</context>
</TS>
